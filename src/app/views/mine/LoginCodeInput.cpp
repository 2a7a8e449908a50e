/*
 * Builds the row once and moves each handler into the part that raises it, keeping none itself.
 */
#include "LoginCodeInput.h"

#include "AppTranslation.h"
#include "LoginInput.h"
#include "LoginSendCodeBtn.h"

#include <QHBoxLayout>

LoginCodeInput::LoginCodeInput(BWTextEditingController *code, BWCountdownController *countdown,
                               LoginCodeInputHandlers handlers, QWidget *parent)
    : QWidget(parent)
{
    LoginTextFieldOptions options;
    options.hint = translate("hint_code");
    // The handlers came by value, so each function can be moved out, but only once.
    options.onChanged = std::move(handlers.onChanged);
    _code = new LoginInput(code, std::move(options));
    _send = new LoginSendCodeBtn(countdown, std::move(handlers.onSend), std::move(handlers.onFinish));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The stretch gives the field all the width the button leaves.
    row->addWidget(_code, 1);
    row->addWidget(_send);
}
