#pragma once
// What every form of the sign-in dialog and the password dialogs holds: the kind of account, the
// phone region, the account and code fields, the send-code button's countdown, and the rebuild of
// the form's view. Passwords and codes stay in the fields and go only into requests.

#include "UserUtil.h"
#include "design/BWCountdown.h"
#include "design/BWTextEditingController.h"

#include <QObject>

#include <functional>
#include <optional>

class LoginFormUtil : public QObject
{
    Q_OBJECT

public:
    // `purpose`: what the form's codes are for.
    LoginFormUtil(LoginType type, LoginCodeType purpose, QObject *parent = nullptr);

    LoginType type;
    QString region;
    BWTextEditingController account;
    BWTextEditingController code;
    BWCountdownController countdown;
    bool counting = false;
    std::function<void()> rebuild;

    void updateUI();
    void onRegion(const QString &code);
    // Ends a running wait at once: the send button takes taps again.
    void countDownStop();
    void countDownFinish();
    // Sends a code to the account; a sent code starts the 60-second wait.
    void onSendCode();

    static void toast(const char *key);

protected:
    // The account's sign-in is stored: the account (and the kind of sign-in when given) are kept
    // for the next opening, and every screen hears of the new user.
    static void announceSignIn(const QString &account, const std::optional<LoginType> &type);

private:
    LoginCodeType _purpose;
};

QString loginTypeName(LoginType type);

class QWidget;
// For the destructor of a page whose controllers are its children: the page's views, which hold
// the controllers' texts, end before the controllers do.
void deleteViewsFirst(QWidget *page);
