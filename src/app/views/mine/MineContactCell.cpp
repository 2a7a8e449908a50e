/*
 * Shows a contact as one clickable row and copies its value. The constructor nests the parts from
 * the inside out: a content widget with the optional icon and the text, a BWClick around it, and a
 * tooltip around that, which fills the cell. A click runs copy(), which uses the stored value and
 * not the label, so the name and the colon never reach the clipboard.
 */
#include "MineContactCell.h"

#include "AppTranslation.h"
#include "PreviewIcons.h"
#include "design/BWClick.h"
#include "design/BWTextStyle.h"
#include "design/dialog/BWDialogHelper.h"
#include "fluent/FluentTooltip.h"
#include "theme/AppTheme.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int iconSide = 18;
}

MineContactCell::MineContactCell(const char *nameKey, const QString &value, const Look &look, QWidget *parent)
    : QWidget(parent)
    , _value(value)
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(look.inset, 0, look.inset, 0);
    // The spacing counts only between two items, so a row without an icon is just the text and its
    // two insets.
    row->setSpacing(10);
    if (!look.icon.isEmpty()) {
        auto *icon = new QLabel;
        icon->setFixedSize(iconSide, iconSide);
        icon->setPixmap(previewIcon(look.icon, iconSide));
        row->addWidget(icon);
    }
    auto *text = plainLabel(translate(nameKey) + QStringLiteral("：") + value, BWTextStyle{14});
    text->setObjectName(QStringLiteral("contactText"));
    row->addWidget(text);
    // Made after the row is filled, because its fixed width is taken from the content's size hint.
    // With an inset of 8 and no icon that is the text's width plus 16; an icon adds 18 and the
    // spacing of 10.
    _button = new BWClick(
        content, [this] { copy(); }, BWClick::Options{4, {}, {}});
    // Never squeezed: a cut number or address would be copied unseen.
    _button->setFixedSize(content->sizeHint().width(), look.height);

    // The tooltip wraps the button, so it is the tooltip and not the button that goes into the
    // cell's layout.
    FluentTooltipSettings settings;
    settings.waitDurationMs = tooltipWaitMs;
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FluentTooltip(translate("generic_copy"), _button, settings, this));
}

void MineContactCell::copy() const
{
    copyClipboard(_value);
    BWDialogHelper::showToast(translate("success_copy"));
}
