/*
 * Declares a row that joins a text field and a button around two controllers supplied by the
 * caller.
 */
#pragma once
// The verification code row: the framed code field and, beside it, the send-code button.

#include <QWidget>

#include <functional>

class BWCountdownController;
class BWTextEditingController;
class LoginInput;
class LoginSendCodeBtn;

// Callers may fill this by position, and onSend and onFinish have the same type: swapping them
// would still compile but exchange their effects.
struct LoginCodeInputHandlers
{
    std::function<void(const QString &)> onChanged;
    std::function<void()> onSend;
    std::function<void()> onFinish;
};

class LoginCodeInput : public QWidget
{
    Q_OBJECT

public:
    LoginCodeInput(BWTextEditingController *code, BWCountdownController *countdown, LoginCodeInputHandlers handlers,
                   QWidget *parent = nullptr);

    LoginInput *codeField() const { return _code; }
    LoginSendCodeBtn *sendButton() const { return _send; }

private:
    LoginInput *_code;
    LoginSendCodeBtn *_send;
};
