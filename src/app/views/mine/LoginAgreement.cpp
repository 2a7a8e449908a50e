/*
 * Shows a tick box made from a label, and a sentence with two links. The box does not store
 * whether it is ticked: a click calls the agree action, and refresh() asks the agreed function and
 * picks the picture to match. Only the hover state is kept here, changed by the event filter.
 */
#include "LoginAgreement.h"

#include "AppTranslation.h"
#include "LaunchUtil.h"
#include "PreviewIcons.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QMouseEvent>

namespace {
constexpr int textSize = 12;
} // namespace

LoginAgreement::LoginAgreement(std::function<bool()> agreed, std::function<void()> onAgree, QWidget *parent)
    : QWidget(parent)
    , _agreed(std::move(agreed))
    , _onAgree(std::move(onAgree))
    , _box(new QLabel)
{
    _box->setFixedSize(16, 16);
    _box->setCursor(Qt::PointingHandCursor);
    // Without this attribute the label gets no HoverEnter or HoverLeave, and the hover picture in
    // eventFilter() would not appear.
    _box->setAttribute(Qt::WA_Hover);
    _box->installEventFilter(this);

    // Our own texts, escaped: only the two links are markup.
    const QString link = QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>");
    const QString primary = BWPalette::color(BWPalette::primary).name();
    // The three-argument arg() fills all markers in one pass, so a "%1" inside a translated text
    // would not be taken for a marker.
    _sentence = new QLabel(translate("hint_login_agree1").toHtmlEscaped()
                           + link.arg(QStringLiteral("privacy"), primary, translate("hint_login_agree2").toHtmlEscaped())
                           + translate("hint_login_agree3").toHtmlEscaped()
                           + link.arg(QStringLiteral("agreement"), primary, translate("hint_login_agree4").toHtmlEscaped()));
    _sentence->setTextFormat(Qt::RichText);
    _sentence->setWordWrap(true);
    _sentence->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    BWTextStyle{textSize, QFont::Normal, BWPalette::color(BWPalette::secondaryText)}.applyTo(_sentence);
    // The targets are plain words, not addresses. The label only reports them, because
    // openExternalLinks is off by default.
    connect(_sentence, &QLabel::linkActivated, this, [](const QString &target) {
        if (target == u"privacy")
            LaunchUtil::openPrivacyPolicy();
        else if (target == u"agreement")
            LaunchUtil::openUserAgreement();
    });

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(_box, 0, Qt::AlignTop);
    row->addWidget(_sentence, 1);
    refresh();
}

void LoginAgreement::refresh()
{
    // Called without a check, so the agreed function must not be empty; the agree action may be.
    const bool agreed = _agreed();
    // Being agreed wins over hover, so a ticked box looks the same under the pointer.
    const char *name = agreed ? "check_square_s.png" : _hovered ? "check_square_hover.png" : "check_square_n.png";
    _box->setPixmap(previewIcon(QString::fromLatin1(name), 16));
}

bool LoginAgreement::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == _box && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave)) {
        _hovered = event->type() == QEvent::HoverEnter;
        refresh();
        return false;
    }
    if (watched == _box && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The click is only reported; the tick is not drawn here but at the next refresh().
        if (_onAgree)
            _onAgree();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
