#pragma once
// The text and selection of a text node's inline editor, kept by the node so that the editor
// widget can come and go: the node fills it when editing starts, the widget shows and edits it.

#include <QObject>
#include <QString>

class CvTextEditingController : public QObject
{
    Q_OBJECT

public:
    const QString &text() const { return _text; }
    // The selection as two positions in the text; equal positions are the cursor alone.
    int selectionStart() const { return _selectionStart; }
    int selectionEnd() const { return _selectionEnd; }

    // Positions are clamped into the text.
    void setValue(const QString &text, int selectionStart, int selectionEnd);

    // Where `position` in `before` lies in `after`, the text with one stretch of it replaced: where
    // it was when in front of the replaced stretch, as far from the end when behind it, and at the
    // end of the new stretch when inside it.
    static int followedPosition(const QString &before, const QString &after, int position);

signals:
    void valueChanged();

private:
    QString _text;
    int _selectionStart = 0;
    int _selectionEnd = 0;
};
