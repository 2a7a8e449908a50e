#pragma once
// The question the print previews ask before printing labels whose codes do not print as their
// boxes show at the printer's dots: too dense for their boxes (even at one dot a module they print
// past them), or longer than the label at the dots their boxes give (they print narrower than their
// boxes). The user may print anyway.

#include "state/CorvanaPreviewController.h"

#include <QFuture>
#include <QList>
#include <QString>

// The codes named, each once, under what is wrong with them: a code by its kind and data, a
// serial code by its kind, its first and last data and how many labels it is on.
QString unfitCodesMessage(const QList<UnfitCode> &codes);
// Names the codes and asks whether to print; true to print anyway.
QFuture<bool> askToPrintUnfitCodes(const QList<UnfitCode> &codes);
