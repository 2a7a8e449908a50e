#pragma once
// Whether a text node's inline editor holds the keyboard, kept by the node: the node asks for the
// keyboard, the editor widget takes it and reports each gain and loss.

#include <QObject>

class CvFocusNode : public QObject
{
    Q_OBJECT

public:
    bool hasFocus() const { return _hasFocus; }
    void requestFocus() { emit focusRequested(); }
    // The editor widget's report; a report that changes nothing is not passed on.
    void setHasFocus(bool hasFocus);

signals:
    void focusRequested();
    void focusChanged();

private:
    bool _hasFocus = false;
};
