#include "TemplateRecordNavBar.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "PreviewIcons.h"
#include "design/BWClick.h"
#include "design/BWPalette.h"
#include "design/BWTextStyle.h"
#include "design/RotationAnimationTap.h"
#include "fluent/FluentTooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace {

constexpr int buttonSide = 32;
constexpr int iconSide = 20;

FluentTooltip *withTooltip(const char *key, QWidget *button, QWidget *parent)
{
    FluentTooltipSettings settings;
    settings.waitDurationMs = TemplateRecordNavBar::tooltipWaitMs;
    return new FluentTooltip(translate(key), button, settings, parent);
}

} // namespace

TemplateRecordNavBar::TemplateRecordNavBar(const QString &title, std::function<void()> refresh, QWidget *parent)
    : QWidget(parent)
{
    setFixedHeight(barHeight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(32, 0, 24, 0);
    row->setSpacing(0);
    auto *heading = plainLabel(title, BWTextStyle{14, QFont::Normal, BWPalette::color(BWPalette::titleText)}, this);
    heading->setObjectName(QStringLiteral("navTitle"));
    row->addWidget(heading);
    row->addStretch(1);

    _refresh = new RotationAnimationTap(previewIcon(QStringLiteral("nav/nav_refresh.png"), iconSide), std::move(refresh));
    _refresh->setFixedSize(buttonSide, buttonSide);
    row->addWidget(withTooltip("generic_refresh", _refresh, this));
    row->addSpacing(5);

    auto *call = new QLabel;
    call->setPixmap(previewIcon(QStringLiteral("nav/nav_call.png"), iconSide));
    call->setAlignment(Qt::AlignCenter);
    _service = new BWClick(call, [] { showCustomerServiceDialog(); }, BWClick::Options{8, {}, {}});
    _service->setFixedSize(buttonSide, buttonSide);
    row->addWidget(withTooltip("mine_customer_service", _service, this));
}

void TemplateRecordNavBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(QRect(0, height() - 1, width(), 1), BWPalette::color(BWPalette::fieldBorder));
}
