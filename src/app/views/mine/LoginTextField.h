#pragma once
// The borderless one-line field of the sign-in forms: 14 px text, a grey hint, and for a password
// an eye that shows or hides the text.

#include "design/BWInputFormatter.h"

#include <QWidget>

#include <functional>
#include <optional>

class BWButton;
class BWTextEditingController;
class BWTextField;

struct LoginTextFieldOptions
{
    QString hint;
    bool obscure = false;
    BWInputFormatters inputFormatters;
    std::function<void(const QString &)> onChanged;
    std::optional<int> maxLength;
};

class LoginTextField : public QWidget
{
    Q_OBJECT

public:
    LoginTextField(BWTextEditingController *controller, LoginTextFieldOptions options, QWidget *parent = nullptr);

    BWTextField *field() const { return _field; }
    // Null without the obscure flag.
    BWButton *eye() const { return _eye; }
    bool obscured() const;

private:
    void setObscured(bool obscured);

    BWTextField *_field;
    BWButton *_eye = nullptr;
};
