#pragma once
// The framed one-line field of the input alert: a blue frame while focused, and a clear button
// while there is text (an empty box of the same size otherwise, so the field keeps its size). The
// text holder and focus node stay the caller's.

#include <QPointer>
#include <QWidget>

class BWClick;
class BWFocusNode;
class BWTextEditingController;
class BWTextField;

class BWDialogTextField : public QWidget
{
    Q_OBJECT

public:
    static constexpr QRgb fieldFill = 0xFFF6F6F6;

    BWDialogTextField(const QString &hint, BWTextEditingController *controller, BWFocusNode *focusNode, int maxLength,
                      QWidget *parent = nullptr);

    bool hasText() const { return _hasText; }
    BWTextField *textField() const { return _field; }
    BWClick *clearButton() const { return _clear; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void onTextChanged(const QString &text);

    BWTextEditingController *_controller;
    // Held by the caller, who may let it go first.
    QPointer<BWFocusNode> _focusNode;
    BWTextField *_field;
    BWClick *_clear;
    bool _hasText = false;
};
