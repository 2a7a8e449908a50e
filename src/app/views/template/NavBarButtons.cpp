/*
 * Builds a compact title bar row with no margins, in which each button sits inside its tooltip
 * widget and that wrapper is what the layout receives. The refresh action comes from the caller,
 * while the service button opens its dialog directly.
 */
#include "NavBarButtons.h"

#include "AppTranslation.h"
#include "Dialogs.h"
#include "PreviewIcons.h"
#include "design/BWClick.h"
#include "design/RotationAnimationTap.h"
#include "fluent/FluentTooltip.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// A 20 px picture centred in the 32 px square leaves 6 px free on each side.
constexpr int buttonSide = 32;
constexpr int iconSide = 20;

FluentTooltip *withTooltip(const char *key, QWidget *button, QWidget *parent)
{
    FluentTooltipSettings settings;
    settings.waitDurationMs = NavBarButtons::tooltipWaitMs;
    return new FluentTooltip(translate(key), button, settings, parent);
}

} // namespace

NavBarButtons::NavBarButtons(std::function<void()> refresh, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The callback is moved into the button, so the constructor's parameter must not be called
    // after this.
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
