/*
 * Builds the whole sign-in page once and afterwards only switches between its parts. Three stacks
 * hold the account field, the second field and the links, and refresh() picks a page of each from
 * the controller's type. Clicks go to the controller, and the view follows when refresh() is
 * called. The selected tab lives outside, behind a pointer; that integer and the controller must
 * outlive the page.
 */
#include "LoginContent.h"

#include "AppTranslation.h"
#include "LocaleTextUtil.h"
#include "LoginAgreement.h"
#include "LoginButtons.h"
#include "LoginCodeInput.h"
#include "LoginFormInputs.h"
#include "LoginInput.h"
#include "LoginPhoneInput.h"
#include "LoginSendCodeBtn.h"
#include "LoginTitleBar.h"
#include "LoginUtil.h"
#include "design/BWButton.h"
#include "design/BWPalette.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Less the top margin of 30 and the gap of 20, this leaves 145 for the two field rows and the
// links.
constexpr int contentHeight = 195;

// A page of a stack that takes only its own height, at the top.
QWidget *topAligned(QWidget *child)
{
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(child);
    // Takes the spare height, so that the child is neither stretched nor centred.
    column->addStretch(1);
    return holder;
}

} // namespace

LoginContent::LoginContent(LoginUtil *util, int *selectedTab, QWidget *parent)
    : QWidget(parent)
    , _util(util)
    , _selectedTab(selectedTab)
{
    _titleBar = new LoginTitleBar({LocaleTextUtil::codeLoginCaption(), LocaleTextUtil::passwordLoginCaption()}, false, {},
                                  [this](int index) { onTab(index); });

    // All three account fields edit the same util->account; they differ in hint and layout, not in
    // the text behind them.
    _phone = formPhoneInput(util);
    _email = formInput(util, &util->account, translate("hint_email"));
    _pwdAccount = formInput(util, &util->account, translate("hint_phone_email"));
    _accounts = new QStackedWidget;
    _accounts->setFixedHeight(LoginFrame::height);
    // The order sets the indexes refresh() uses: 0 phone, 1 e-mail, 2 password. The casts are
    // needed because a braced list must have one element type.
    for (QWidget *page : {static_cast<QWidget *>(_phone), static_cast<QWidget *>(_email), static_cast<QWidget *>(_pwdAccount)})
        _accounts->addWidget(page);

    _code = formCodeInput(util);
    _password = formInput(util, &util->password, translate("hint_login_pwd"), true);
    _seconds = new QStackedWidget;
    _seconds->setFixedHeight(LoginFrame::height);
    // Page 0 serves both the phone and the e-mail type, page 1 the password type.
    _seconds->addWidget(_code);
    _seconds->addWidget(_password);

    const QColor primary = BWPalette::color(BWPalette::primary);
    _toEmail = loginTextButton(translate("login_email_title"), primary, [util] { util->changeType(LoginType::email); });
    _toPhone = loginTextButton(translate("login_phone_title"), primary, [util] { util->changeType(LoginType::phone); });
    _forget = loginTextButton(translate("hint_pwd_forget"), BWPalette::color(BWPalette::warning),
                              [util] { util->changeUI(LoginUI::pwd); }, 30);
    _links = new QStackedWidget;
    // The links follow the order of the account pages: the phone page offers e-mail, the e-mail
    // page offers phone, and the forgotten-password link comes third.
    for (BWButton *link : {_toEmail, _toPhone}) {
        auto *holder = new QWidget;
        auto *row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(link);
        row->addStretch(1);
        _links->addWidget(holder);
    }
    auto *forgetRow = new QWidget;
    auto *forgetLayout = new QHBoxLayout(forgetRow);
    forgetLayout->setContentsMargins(0, 0, 0, 0);
    forgetLayout->addStretch(1);
    forgetLayout->addWidget(_forget);
    _links->addWidget(topAligned(forgetRow));

    auto *content = new QWidget;
    content->setFixedHeight(contentHeight);
    auto *fields = new QVBoxLayout(content);
    fields->setContentsMargins(0, 30, 0, 0);
    fields->setSpacing(0);
    fields->addWidget(_accounts);
    fields->addSpacing(20);
    fields->addWidget(_seconds);
    fields->addWidget(_links, 1);

    _login = loginPrimaryButton(translate("generic_login"), [util] { util->onLogin(); });
    _agreement = new LoginAgreement([util] { return util->agreed; }, [util] { util->onAgree(); });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_titleBar);
    column->addWidget(content);
    column->addSpacing(10);
    column->addWidget(_login);
    column->addSpacing(12);
    column->addWidget(_agreement);
    column->addStretch(1);
    // Must come last, as refresh() uses the title bar, the stacks, the fields and the agreement
    // made above.
    refresh();
}

// Index 1 selects the password type, any other index the controller's previousType. The tab is
// stored before changeType(), so a refresh during that call already shows the new tab.
void LoginContent::onTab(int index)
{
    const LoginType previous = _util->previousType;
    *_selectedTab = index;
    _util->changeType(index == 1 ? LoginType::pwd : previous);
}

// Gives the link to the other kind of account. The password type also gets _toPhone, although the
// links stack then shows the forgotten-password page.
BWButton *LoginContent::switchButton() const
{
    return _util->type == LoginType::phone ? _toEmail : _toPhone;
}

void LoginContent::refresh()
{
    _titleBar->setSelectedIndex(*_selectedTab);
    const LoginType type = _util->type;
    // For e-mail the three stacks show pages 1, 0 and 1; for the password type they show 2, 1 and
    // 2.
    _accounts->setCurrentIndex(type == LoginType::phone ? 0 : type == LoginType::email ? 1 : 2);
    _seconds->setCurrentIndex(type == LoginType::pwd ? 1 : 0);
    _links->setCurrentIndex(type == LoginType::phone ? 0 : type == LoginType::email ? 1 : 2);
    _phone->refresh();
    _code->sendButton()->setCounting(_util->counting);
    _agreement->refresh();
}
