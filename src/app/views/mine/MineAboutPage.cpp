/*
 * Builds the about dialog from top to bottom in the constructor: the title bar, then a padded
 * column with the logo, version, contacts, support lines and links. After that the page changes
 * nothing itself. Each button gets its callback when it is made, so a click goes straight to
 * UpdateDialog or LaunchUtil, and the contact cells do their own copying. The members keep
 * pointers to the built widgets for the accessors in the header. The helpers make widgets without
 * a parent; the layouts they are added to hand them to the page.
 */
#include "MineAboutPage.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "Dialogs.h"
#include "LaunchUtil.h"
#include "MineContactCell.h"
#include "PreviewIcons.h"
#include "UpdateDialog.h"
#include "design/BWButton.h"
#include "design/BWCircleBorder.h"
#include "design/BWPalette.h"
#include "design/BWSpacedText.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogTitleBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// QColor::fromRgba reads the number as alpha, red, green, blue: 0xFF999999 is fully opaque with
// 0x99 (153) in each colour.
const QColor grey = QColor::fromRgba(0xFF999999);
const QColor separatorGrey = QColor::fromRgba(0xFFE1E1E1);

// The logo, which answers a press held for a while.
class LongPressLogo : public QLabel
{
public:
    // The press is timed by a single-shot timer: it starts on the press, and the callback runs
    // when it expires, while the button is still down. With longPressMs at 500, a press let go
    // after 300 ms does nothing, and one held for 800 ms answers once, at 500 ms.
    explicit LongPressLogo(std::function<void()> onLongPress)
        : _held(new QTimer(this))
    {
        _held->setSingleShot(true);
        _held->setInterval(MineAboutPage::longPressMs);
        connect(_held, &QTimer::timeout, this, std::move(onLongPress));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            _held->start();
    }
    // Stopping a timer that has already fired, or was never started, does nothing, so the release
    // needs no check of its own.
    void mouseReleaseEvent(QMouseEvent *) override { _held->stop(); }

private:
    QTimer *_held;
};

// Returned without a parent: the caller must add it to a layout, which then owns it through the
// page.
QWidget *textDivider()
{
    auto *line = new QWidget;
    line->setFixedSize(1, 12);
    fillBackground(line, separatorGrey);
    return line;
}

// A flat text button shared by the update check and the two agreement links. The height is the
// caller's (24 and 26 here), while the radius and the 6 pixels of side padding are the same for
// each.
BWButton *linkButton(const QString &text, const BWTextStyle &style, int height, std::function<void()> onPressed)
{
    BWButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.text = text;
    options.textStyle = style;
    options.height = height;
    options.radius = 4;
    options.contentPadding = QMargins(6, 0, 6, 0);
    return new BWButton(options);
}

} // namespace

// Lets the about dialog reuse texts written for a sentence on the sign-in page, where the titles
// stand in brackets: "《Terms》" becomes "Terms". The marks are removed wherever they stand, so a
// translation without them comes back unchanged.
QString MineAboutPage::linkText(const char *key)
{
    return translate(key).remove(QStringLiteral("《")).remove(QStringLiteral("》"));
}

MineAboutPage::MineAboutPage(QWidget *parent)
    : QWidget(parent)
{
    setFixedWidth(dialogWidth);
    fillBackground(this, Qt::white);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new BWDialogTitleBar(translate("mine_about")));
    // The padding belongs to this inner column and not to `outer`, so the title bar still reaches
    // both edges of the dialog.
    auto *column = new QVBoxLayout;
    column->setContentsMargins(24, 24, 24, 10);
    column->setSpacing(0);
    outer->addLayout(column);

    auto *brand = new QHBoxLayout;
    brand->setSpacing(24);
    auto *picture = new LongPressLogo([] { showHostDialog(); });
    picture->setPixmap(previewIcon(QStringLiteral("app/app_logo.png"), 80));
    picture->setFixedSize(80, 80);
    // logo() returns this frame, but the held press is handled by the picture inside it, so mouse
    // events meant for the long press must reach that child.
    _logo = new BWCircleBorder(picture, 1, 10, separatorGrey, Qt::white);
    _logo->setObjectName(QStringLiteral("aboutLogo"));
    brand->addWidget(_logo);
    auto *names = new QVBoxLayout;
    names->setSpacing(6);
    // The equal stretches above and below keep the two names centred against the height of the
    // logo, whatever the font makes of their own height.
    names->addStretch(1);
    names->addWidget(plainLabel(translate("app_name"), BWTextStyle{20, QFont::DemiBold}));
    names->addWidget(plainLabel(translate("app_slogan"), BWTextStyle{14, QFont::Normal, grey}));
    names->addStretch(1);
    brand->addLayout(names, 1);
    column->addLayout(brand);
    column->addSpacing(24);

    auto *version = new QHBoxLayout;
    version->setSpacing(8);
    // The colon and the "V" are added here and are not part of the translation: version 1.2.0
    // reads as the label, then "：V1.2.0".
    _version = plainLabel(translate("mine_current_version") + QStringLiteral("：V") + AppUtil::appVersion(),
                          BWTextStyle{14});
    version->addWidget(_version);
    version->addWidget(textDivider());
    _update = linkButton(translate("dialog_version_update_check"),
                         BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::primary)}, 24,
                         &UpdateDialog::checkOnRequest);
    version->addWidget(_update);
    version->addStretch(1);
    column->addLayout(version);
    column->addSpacing(2);

    auto *contacts = new QHBoxLayout;
    contacts->setSpacing(5);
    // The braces fill MineContactCell::Look: 26 high, 8 of side inset, and an empty icon name,
    // which leaves the icon out.
    _phone = new MineContactCell("mine_customer_service", QString::fromLatin1(SupportContact::phone), {26, 8, {}});
    _email = new MineContactCell("mine_mail", QString::fromLatin1(SupportContact::email), {26, 8, {}});
    contacts->addWidget(_phone);
    contacts->addWidget(_email);
    contacts->addStretch(1);
    column->addLayout(contacts);
    column->addSpacing(8);

    column->addWidget(new BWSpacedText(translate("app_service_support"), BWTextStyle{12, QFont::Normal, grey}, 1.6));
    column->addSpacing(4);

    auto *links = new QHBoxLayout;
    links->setSpacing(4);
    BWTextStyle linkStyle{12, QFont::Normal, grey};
    _privacy = linkButton(linkText("hint_login_agree2"), linkStyle, 26, &LaunchUtil::openPrivacyPolicy);
    _agreement = linkButton(linkText("hint_login_agree4"), linkStyle, 26, &LaunchUtil::openUserAgreement);
    // The underline is set in a copy of the button's font, which is then given back, so the rest
    // of the font stays as it was.
    for (BWButton *link : {_privacy, _agreement}) {
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
    }
    links->addWidget(_privacy);
    links->addWidget(textDivider());
    links->addWidget(_agreement);
    links->addStretch(1);
    column->addLayout(links);
}
