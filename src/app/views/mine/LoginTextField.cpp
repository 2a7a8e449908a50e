/*
 * Wraps the design text field and, for a password, adds an eye button. The line edit's echo mode
 * is the only record of whether the text is hidden: obscured() reads it, and setObscured() changes
 * it together with the eye's icon.
 */
#include "LoginTextField.h"

#include "PreviewIcons.h"
#include "design/BWButton.h"
#include "design/BWFocusNode.h"
#include "design/BWTextField.h"

#include <QHBoxLayout>
#include <QLineEdit>

LoginTextField::LoginTextField(BWTextEditingController *controller, LoginTextFieldOptions options, QWidget *parent)
    : QWidget(parent)
{
    BWTextFieldOptions fieldOptions;
    fieldOptions.hint = options.hint;
    fieldOptions.style = BWTextStyle{14};
    fieldOptions.inputFormatters = std::move(options.inputFormatters);
    fieldOptions.maxLength = options.maxLength;
    fieldOptions.onChanged = std::move(options.onChanged);
    _field = new BWTextField(controller, new BWFocusNode(this), std::move(fieldOptions));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(_field, 1);
    // Plain fields end here, and _eye stays null.
    if (!options.obscure)
        return;
    BWButtonOptions eyeOptions;
    eyeOptions.icon = previewIcon(QStringLiteral("login_pwd_n.png"), 16);
    eyeOptions.selectedIcon = previewIcon(QStringLiteral("login_pwd_s.png"), 16);
    eyeOptions.width = 16;
    eyeOptions.height = 16;
    eyeOptions.hoverColor = QColor(Qt::transparent);
    eyeOptions.onPressed = [this] { setObscured(!obscured()); };
    _eye = new BWButton(std::move(eyeOptions));
    // A click on the eye must not take the keyboard focus, so typing can go on in the field.
    _eye->setFocusPolicy(Qt::NoFocus);
    row->addWidget(_eye);
    // Comes after the eye is made, so that the first call sets both the hidden text and the
    // matching icon.
    setObscured(true);
}

bool LoginTextField::obscured() const
{
    return _field->lineEdit()->echoMode() == QLineEdit::Password;
}

void LoginTextField::setObscured(bool obscured)
{
    _field->lineEdit()->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    // The eye counts as selected while the text is readable.
    if (_eye)
        _eye->setSelected(!obscured);
}
