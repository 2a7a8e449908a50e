/*
 * Places one text field in the frame, 12 pixels in from the left and right edges.
 */
#include "LoginInput.h"

#include <QHBoxLayout>

LoginInput::LoginInput(BWTextEditingController *controller, LoginTextFieldOptions options, QWidget *parent)
    : LoginFrameBox(parent)
    , _text(new LoginTextField(controller, std::move(options)))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(_text);
}
