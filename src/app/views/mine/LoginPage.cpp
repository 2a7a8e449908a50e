/*
 * Builds the dialog's views around two controllers and shows one of three stacked pages. The
 * rebuild callbacks of both controllers lead to refresh(), which reads the page to show from the
 * sign-in controller alone. A move between pages therefore has to change LoginUtil's page, even
 * when it starts on a password page. The views use the controllers through plain pointers, so the
 * callbacks are cut and the views deleted before the controllers go.
 */
#include "LoginPage.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "LoginContent.h"
#include "LoginPwdPage.h"
#include "LoginPwdSetPage.h"
#include "LoginPwdUtil.h"
#include "LoginUtil.h"
#include "PreviewIcons.h"
#include "design/BWButton.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogHelper.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Of the dialog's 780 pixels this leaves 440 on the right; the page margins of 60 on each side
// make the forms 320 wide.
constexpr int leftWidth = 340;

// The welcome column: the picture stretched over it, the greeting on top.
class LoginLeftBar : public QWidget
{
public:
    LoginLeftBar()
        : _picture(assetPixmap(mipmap(QStringLiteral("login_bg.png"))))
    {
        setFixedWidth(leftWidth);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(40, 40, 40, 40);
        column->setSpacing(0);
        column->addWidget(plainLabel(QStringLiteral("Welcome！"), BWTextStyle{28, QFont::DemiBold, Qt::white}));
        column->addSpacing(8);
        column->addWidget(plainLabel(translate("hint_greetings_come") + QLatin1Char(' ') + translate("app_name"),
                                     BWTextStyle{17, QFont::Normal, Qt::white}));
        column->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), _picture);
    }

private:
    QPixmap _picture;
};

} // namespace

// The password controller is built from the sign-in controller, so _util has to stay declared
// before _pwdUtil in the class: members are initialised in the order of their declaration.
LoginPage::LoginPage(QWidget *parent)
    : QWidget(parent)
    , _util(new LoginUtil(this))
    , _pwdUtil(new LoginPwdUtil(_util, this))
{
    setFixedSize(dialogSize);
    fillBackground(this, Qt::white);

    BWButtonOptions close;
    close.icon = previewIcon(QStringLiteral("title_bar/icon_system_close.png"), 20);
    close.width = 20;
    close.height = 20;
    close.radius = 4;
    // Closes this dialog, without a result, whatever pop-up lies over it.
    close.onPressed = [] { BWDialogHelper::dismiss({}, DialogTag::login); };
    _close = new BWButton(std::move(close));
    auto *topBar = new QWidget;
    topBar->setFixedHeight(50);
    auto *topRow = new QHBoxLayout(topBar);
    topRow->setContentsMargins(0, 0, 20, 0);
    topRow->addStretch(1);
    topRow->addWidget(_close);

    // The content gets the address of the page's own tab index, the value selectedTab() returns,
    // so it must not be used after the page is gone.
    _content = new LoginContent(_util, &_selectedTab);
    _pwdPage = new LoginPwdPage(_pwdUtil);
    _pwdSetPage = new LoginPwdSetPage(_pwdUtil);
    _pages = new QStackedWidget;
    _pages->addWidget(_content);
    _pages->addWidget(_pwdPage);
    _pages->addWidget(_pwdSetPage);
    auto *pageHolder = new QWidget;
    auto *pageRow = new QHBoxLayout(pageHolder);
    pageRow->setContentsMargins(60, 0, 60, 0);
    pageRow->addWidget(_pages);

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    right->addWidget(topBar);
    right->addWidget(pageHolder, 1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new LoginLeftBar);
    row->addLayout(right, 1);

    _util->rebuild = [this] { refresh(); };
    _pwdUtil->rebuild = [this] { refresh(); };
    refresh();
}

LoginPage::~LoginPage()
{
    // The controllers are children of this page and live until the QWidget destructor runs.
    // Without their callbacks they can no longer call refresh() on pages that are already deleted.
    _util->rebuild = nullptr;
    _pwdUtil->rebuild = nullptr;
    deleteViewsFirst(this);
}

QWidget *LoginPage::currentPage() const
{
    return _pages->currentWidget();
}

void LoginPage::refresh()
{
    const LoginUI page = _util->page;
    // The indexes follow the order of the addWidget() calls in the constructor: content 0,
    // forgotten password 1, first password 2. A page added between them shifts these numbers.
    _pages->setCurrentIndex(page == LoginUI::login ? 0 : page == LoginUI::pwd ? 1 : 2);
    _content->refresh();
    _pwdPage->refresh();
}
