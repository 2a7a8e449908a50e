#pragma once
// The keyboard focus of a field, held outside the field so that its owner can ask for the focus
// and watch it.

#include <QObject>

class BWFocusNode : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool hasFocus() const { return _hasFocus; }
    void requestFocus() { emit focusRequested(); }

    // Called by the field that the node is bound to.
    void setHasFocus(bool focus)
    {
        if (focus == _hasFocus)
            return;
        _hasFocus = focus;
        emit focusChanged(focus);
    }

signals:
    void focusChanged(bool hasFocus);
    void focusRequested();

private:
    bool _hasFocus = false;
};
