#pragma once
// A label document holding two codes, stored at any scale: the print tests' label of another
// scale, and at 4.8 m a side their label far larger than any printer's.

#include <QSizeF>
#include <QString>

#include <optional>

// A label of `sizeMm` stored at `scale` canvas units a millimetre, sizes and positions in its own
// units, or without a "scale" when none is given. Near its top left corner, in the same millimetres
// at every scale: a Code 128 of twoCodesLinear in the first 30 mm across, and a QR code of
// twoCodesMatrix to the right of it.
QString twoCodesDocument(QSizeF sizeMm, std::optional<double> scale);
inline const QString twoCodesLinear = QStringLiteral("VEL-42");
inline const QString twoCodesMatrix = QStringLiteral("https://vellora.example/42");
