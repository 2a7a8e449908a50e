#pragma once
// The state of a list that needs an account while nobody is signed in: a hint and a button that
// opens the sign-in dialog.

#include "design/BWEmptyPage.h"

class BWButton;

class SceneEmptyLoginPage : public BWEmptyPage
{
    Q_OBJECT

public:
    explicit SceneEmptyLoginPage(QWidget *parent = nullptr);

    BWButton *loginButton() const { return _login; }

private:
    BWButton *_login = nullptr;
};
