#pragma once
// A message whose pieces (spans of labels, serial values...) a line breaks inside only where it
// must, as a word-wrapped label lays it out at a given width: each piece stays on one line where a
// line can hold it, wherever it falls; one that no line holds breaks between its parts (given in
// order: "0001–" and "0005" of the span "0001–0005"), and a part no line holds breaks anywhere. The
// spaces inside a piece are kept like any other of its characters.

#include <QList>
#include <QString>
#include <QStringList>

class QFont;

namespace KeptWholeText {

// `message` as a label in `font`, `width` px wide, shows it: the same characters, with word
// joiners, no-break spaces and zero-width spaces where a line may or may not break.
QString laidOut(const QString &message, const QList<QStringList> &pieces, const QFont &font, int width);

} // namespace KeptWholeText
