/*
 * Lays out three account rows and fills them from the settings given to refresh(). Both password
 * links are built once and share one handler; refresh() shows the one that fits has_password and
 * disables both until the settings are loaded.
 */
#include "MineInfoRightBar.h"

#include "AppTranslation.h"
#include "MineInfoLine.h"
#include "MineInfoParts.h"
#include "UserBean.h"
#include "design/BWButton.h"
#include "fluent/FluentOneLineText.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int infoRowHeight = 56;

// Builds icon, title, value and links from left to right. The value is created here and handed
// back through the reference, so the call sets the caller's member.
QWidget *accountRow(const QString &picture, const QString &title, FluentOneLineText *&value, QList<BWButton *> links,
                    QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setFixedHeight(infoRowHeight);
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    auto *icon = new QLabel(row);
    // Fits the picture into 24 by 24 and keeps its proportions: one of 48 by 24 becomes 24 by 12.
    icon->setPixmap(assetPixmap(mipmap(picture)).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    line->addWidget(icon);
    line->addSpacing(10);
    QLabel *label = MineInfoParts::title(title, row);
    // The shared minimum lines up the values of the rows as long as no title needs more than 90.
    label->setMinimumWidth(90);
    line->addWidget(label);
    value = MineInfoParts::value(row);
    // The value takes the spare width, which pushes the links to the right end.
    line->addWidget(value, 1);
    for (BWButton *link : links) {
        link->setParent(row);
        line->addWidget(link);
    }
    return row;
}

} // namespace

MineInfoRightBar::MineInfoRightBar(std::function<void()> onPwd, QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(MineInfoParts::title(translate("mine_account_info"), this));
    column->addSpacing(4);
    // The links are made before their row because accountRow() takes finished buttons. onPwd is
    // copied, not moved, since both links need it.
    _modifyLink = MineInfoParts::link(translate("generic_modify"), onPwd, this);
    _setLink = MineInfoParts::link(translate("generic_setting"), onPwd, this);
    column->addWidget(accountRow(QStringLiteral("mine_info_phone.png"), translate("login_phone"), _phone, {}, this));
    column->addWidget(new MineInfoLine(Qt::Horizontal, this));
    column->addWidget(accountRow(QStringLiteral("mine_info_email.png"), translate("login_email"), _email, {}, this));
    column->addWidget(new MineInfoLine(Qt::Horizontal, this));
    column->addWidget(accountRow(QStringLiteral("mine_info_pwd.png"), translate("login_pwd"), _password, {_modifyLink, _setLink}, this));
    column->addWidget(new MineInfoLine(Qt::Horizontal, this));
    column->addStretch(1);
    // Must follow the accountRow() calls, which set the value pointers used by refresh().
    refresh(UserSetBean(), false);
}

BWButton *MineInfoRightBar::passwordLink() const
{
    // isHidden() tells what refresh() chose even before the window is shown; isVisible() would be
    // false for both links then.
    return _modifyLink->isHidden() ? _setLink : _modifyLink;
}

void MineInfoRightBar::refresh(const UserSetBean &settings, bool loaded)
{
    MineInfoParts::setValue(_phone, settings.pnumber, "generic_bound_not");
    MineInfoParts::setValue(_email, settings.email, "generic_bound_not");
    // Until the service said whether a password is set, the row claims neither, and neither link
    // opens: the first-password dialog asks no code and would replace an existing password.
    if (loaded)
        MineInfoParts::setValue(_password, settings.has_password ? translate("login_pwd_change") : QString());
    else
        _password->setText(QString());
    // One link stays visible even before loading; the disabled state below is what keeps it shut.
    _modifyLink->setVisible(settings.has_password);
    _setLink->setVisible(!settings.has_password);
    _modifyLink->setDisabled(!loaded);
    _setLink->setDisabled(!loaded);
}
