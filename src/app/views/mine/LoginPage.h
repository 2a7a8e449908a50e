#pragma once
// The sign-in dialog: a welcome picture on the left, and on the right under the close icon one of
// three pages: signing in, the forgotten password and the first password of a new account. Each
// opening has its own controllers and starts on the code tab with the e-mail form.

#include <QWidget>

class BWButton;
class LoginContent;
class LoginPwdPage;
class LoginPwdSetPage;
class LoginPwdUtil;
class LoginUtil;
class QStackedWidget;

class LoginPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize dialogSize{780, 536};

    explicit LoginPage(QWidget *parent = nullptr);
    ~LoginPage() override;

    LoginUtil *util() const { return _util; }
    LoginPwdUtil *pwdUtil() const { return _pwdUtil; }
    int selectedTab() const { return _selectedTab; }
    LoginContent *content() const { return _content; }
    LoginPwdPage *pwdPage() const { return _pwdPage; }
    LoginPwdSetPage *pwdSetPage() const { return _pwdSetPage; }
    BWButton *closeButton() const { return _close; }
    // The page shown now.
    QWidget *currentPage() const;

private:
    void refresh();

    int _selectedTab = 0;
    LoginUtil *_util;
    LoginPwdUtil *_pwdUtil;
    BWButton *_close;
    QStackedWidget *_pages;
    LoginContent *_content;
    LoginPwdPage *_pwdPage;
    LoginPwdSetPage *_pwdSetPage;
};
