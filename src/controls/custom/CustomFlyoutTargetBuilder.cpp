/*
 * Holds a trigger built by the caller and turns each request to open into FlyoutOptions for its
 * single controller. The trigger receives a function that leads back to showFlyout. Position,
 * offset, margin and content come from the arguments of the call, while placement, colours and the
 * usual entries come from the stored options.
 */
#include "CustomFlyoutTargetBuilder.h"

#include <QVBoxLayout>

CustomFlyoutTargetBuilder::CustomFlyoutTargetBuilder(CustomFlyoutTargetBuilderOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _controller(new FlyoutController(this))
{
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    // The builder must be set, since calling an empty std::function throws. It runs during
    // construction, and trigger() is valid only after it has returned.
    _trigger = _options.builder(this, [this](const ShowFlyoutArguments &arguments) { return showFlyout(arguments); });
    if (_options.alignment)
        box->addWidget(_trigger, 0, *_options.alignment);
    else
        box->addWidget(_trigger);
    if (_options.width)
        setFixedWidth(qRound(*_options.width));
    if (_options.height)
        setFixedHeight(qRound(*_options.height));
}

FluentMenuTheme CustomFlyoutTargetBuilder::menuTheme(const CustomFlyoutTargetBuilderOptions &options)
{
    FluentMenuTheme theme;
    theme.hover = options.hoverColor.value_or(QColor::fromRgba(0x09000000));
    // With only a hover colour given, all three states use it. With none given they are black at
    // alpha 9, 6 and 9 of 255.
    theme.pressed = options.pressedColor.value_or(options.hoverColor.value_or(QColor::fromRgba(0x06000000)));
    theme.selected = options.selectedColor.value_or(options.hoverColor.value_or(QColor::fromRgba(0x09000000)));
    return theme;
}

QFuture<QVariant> CustomFlyoutTargetBuilder::showFlyout(const ShowFlyoutArguments &arguments)
{
    FlyoutOptions flyout;
    if (arguments.builder) {
        flyout.builder = arguments.builder;
    } else {
        FluentMenuFlyoutOptions menu;
        menu.color = Qt::white;
        menu.shadowColor = Qt::black;
        menu.elevation = 5;
        menu.constraints = _options.constraints;
        menu.padding = _options.padding;
        menu.hoverSelect = _options.hoverSelect;
        menu.theme = menuTheme(_options);
        // A list given for this opening replaces the anchor's entries even when it is empty.
        const FluentMenuEntries items = arguments.items.value_or(_options.items);
        // Entries and menu options are captured by value, so the function does not depend on these
        // locals after the return.
        flyout.builder = [items, menu](FlyoutView *) { return new FluentMenuFlyout(items, menu); };
    }
    flyout.placement = _options.placementMode;
    flyout.autoModeConfiguration = arguments.autoModeConfiguration;
    flyout.position = arguments.position;
    flyout.additionalOffset = arguments.additionalOffset;
    flyout.margin = arguments.margin;
    flyout.shouldConstrainToRootBounds = arguments.shouldConstrainToRootBounds;
    return _controller->showFlyout(std::move(flyout));
}
