#pragma once
// The question the print previews ask before printing a label whose codes are too dense for their
// boxes at the printer's dots: even at one dot a module they print past their boxes. The user may
// print anyway.

#include <QFuture>
#include <QStringList>

// Names the `codes` (as BarcodeNode::namedCode names them) and asks whether to print; true to print
// anyway.
QFuture<bool> askToPrintTooDense(const QStringList &codes);
