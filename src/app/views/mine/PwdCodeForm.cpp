/*
 * Keeps a phone and an email input in one stack and shows the one that fits the controller's type.
 * The inputs are built on the controller's fields, so this widget holds no values of its own.
 * After the type or the countdown state changes, refresh() must run to bring the account page, the
 * switch and the send button in line.
 */
#include "PwdCodeForm.h"

#include "AppTranslation.h"
#include "LoginButtons.h"
#include "LoginCodeInput.h"
#include "LoginFormInputs.h"
#include "LoginInput.h"
#include "LoginPhoneInput.h"
#include "LoginSendCodeBtn.h"
#include "PwdFormUtil.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"
#include "design/BWTextField.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

PwdCodeForm::PwdCodeForm(PwdFormUtil *util, PwdCodeFormOptions options, QWidget *parent)
    : QWidget(parent)
    , _util(util)
{
    _phone = formPhoneInput(util);
    _email = formInput(util, &util->account, translate("hint_email"));
    // Read-only rather than disabled, so the account can still be selected and copied.
    if (options.accountFixed) {
        _phone->setRegionFixed(true);
        for (LoginTextField *field : {_phone->numberField(), _email->textField()})
            field->field()->lineEdit()->setReadOnly(true);
    }
    _accounts = new QStackedWidget;
    _accounts->setFixedHeight(LoginFrame::height);
    // The order sets the page numbers refresh() relies on: phone is 0, email is 1.
    _accounts->addWidget(_phone);
    _accounts->addWidget(_email);

    _code = formCodeInput(util);
    _password = formInput(util, &util->newPassword, translate("hint_pwd_hit"), true);
    _confirmation = formInput(util, &util->confirmation, translate("hint_pwd_sure"), true);
    _confirm = loginPrimaryButton(options.confirmText, std::move(options.onConfirm));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    column->addWidget(_accounts);
    column->addWidget(_code);
    column->addWidget(_password);
    column->addWidget(_confirmation);
    // The layout already puts 20 between widgets, so the added 25 makes a gap of 45.
    column->addSpacing(45 - column->spacing());
    column->addWidget(_confirm);
    if (options.showSwitch) {
        const QColor primary = BWPalette::color(BWPalette::primary);
        // onSwitch is copied because both links use it.
        _toEmail = loginTextButton(translate("login_pwd_rest_email"), primary, options.onSwitch);
        _toPhone = loginTextButton(translate("login_pwd_rest_phone"), primary, options.onSwitch);
        _switches = new QStackedWidget;
        _switches->setFixedHeight(40);
        _switches->addWidget(_toEmail);
        _switches->addWidget(_toPhone);
        // The same sum turns negative here, 10 - 20 = -10, as the wanted gap is smaller than the
        // spacing.
        column->addSpacing(10 - column->spacing());
        column->addWidget(_switches);
    }
    // Comes last because it uses the inputs and stacks made above.
    refresh();
}

BWButton *PwdCodeForm::switchButton() const
{
    if (!_switches)
        return nullptr;
    // The link shown names the other kind: while the phone is in use, it leads to email.
    return _util->type == LoginType::phone ? _toEmail : _toPhone;
}

void PwdCodeForm::refresh()
{
    const bool phone = _util->type == LoginType::phone;
    _accounts->setCurrentIndex(phone ? 0 : 1);
    if (_switches)
        _switches->setCurrentIndex(phone ? 0 : 1);
    _phone->refresh();
    _code->sendButton()->setCounting(_util->counting);
}
