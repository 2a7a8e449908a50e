#pragma once
// The anchor from which the application opens a menu or any other flyout: the caller builds the
// trigger, and the anchor opens flyouts at the trigger (by its placement mode) or at a point. By
// default a flyout is a menu of the anchor's entries coloured with the anchor's fills.

#include "fluent/FlyoutController.h"
#include "fluent/FluentMenuFlyout.h"

#include <QFuture>
#include <QWidget>

#include <functional>
#include <optional>

class CustomFlyoutTargetBuilder;

struct ShowFlyoutArguments
{
    double additionalOffset = 8;
    std::optional<FlyoutAutoModeConfiguration> autoModeConfiguration;
    // The flyout's content; none: the default menu.
    std::function<QWidget *(FlyoutView *flyout)> builder;
    // Entries of the default menu for this opening only; none: the anchor's.
    std::optional<FluentMenuEntries> items;
    double margin = 8;
    // Window coordinates; none: at the trigger.
    std::optional<QPoint> position;
    bool shouldConstrainToRootBounds = true;
};

struct CustomFlyoutTargetBuilderOptions
{
    using ShowFlyout = std::function<QFuture<QVariant>(const ShowFlyoutArguments &)>;
    std::function<QWidget *(CustomFlyoutTargetBuilder *state, ShowFlyout showFlyout)> builder;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<Qt::Alignment> alignment;
    FluentMenuEntries items;
    std::optional<QColor> hoverColor;
    std::optional<QColor> selectedColor;
    std::optional<QColor> pressedColor;
    FlyoutPlacementMode placementMode = FlyoutPlacementMode::bottomCenter;
    std::optional<BoxConstraints> constraints;
    std::optional<QMargins> padding;
    bool hoverSelect = false;
};

class CustomFlyoutTargetBuilder : public QWidget
{
    Q_OBJECT

public:
    explicit CustomFlyoutTargetBuilder(CustomFlyoutTargetBuilderOptions options, QWidget *parent = nullptr);

    // Opens a flyout; the answer is the value it closed with, or nothing when it was dismissed.
    QFuture<QVariant> showFlyout(const ShowFlyoutArguments &arguments = {});
    bool isOpen() const { return _controller->isOpen(); }

    QWidget *trigger() const { return _trigger; }
    FlyoutController *controller() const { return _controller; }
    // The palette of the default menu: the anchor's fills, falling back on the hover fill.
    static FluentMenuTheme menuTheme(const CustomFlyoutTargetBuilderOptions &options);

private:
    CustomFlyoutTargetBuilderOptions _options;
    FlyoutController *_controller;
    QWidget *_trigger;
};
