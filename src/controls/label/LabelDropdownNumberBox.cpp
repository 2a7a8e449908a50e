/*
 * Joins a number box, an arrow and a flyout list around one value, _current. The flyout target's
 * builder makes the box with the arrow as its suffix; later changes of focus, list state, options
 * or picked number go through rebuild(), which derives the box's options again from _options and
 * _current. A picked number is written to _current here, while typing goes straight to the host's
 * callbacks and reaches _current when the host calls setOptions().
 */
#include "LabelDropdownNumberBox.h"

#include "ImageHoverButton.h"
#include "PrecisionLimitFormatter.h"

#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/BWPalette.h"

#include <QHBoxLayout>

// _options is declared before _current, so it is already filled when _current reads its value; the
// moved-from parameter is not read again.
LabelDropdownNumberBox::LabelDropdownNumberBox(LabelDropdownNumberBoxOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _current(_options.value)
{
    CustomFlyoutTargetBuilderOptions target;
    target.builder = [this](CustomFlyoutTargetBuilder *, const CustomFlyoutTargetBuilderOptions::ShowFlyout &) {
        FluentNumberBoxOptions box = boxOptions();
        _arrow = new ImageHoverButton({QStringLiteral("assets/lib/images/icon_rop_down.png"), QSize(12, 12),
                                       QMargins(4, 2, 4, 2), _options.arrowHoverColor, _options.disabledStyle.color, 4});
        connect(_arrow, &QAbstractButton::clicked, this, &LabelDropdownNumberBox::showFlyout);
        box.suffix = _arrow;
        _box = new FluentNumberBox(std::move(box));
        return _box;
    };
    // Size, placement and menu look are read once, when the target is made; the list's range and
    // value are read at each opening.
    target.width = _options.width;
    target.height = _options.height;
    target.hoverColor = _options.menu.hoverColor;
    target.selectedColor = _options.menu.selectedColor;
    target.placementMode = FlyoutPlacementMode::bottomLeft;
    target.constraints = _options.menu.constraints;
    target.padding = _options.menu.insets;
    target.hoverSelect = _options.menu.hoverSelect;
    _target = new CustomFlyoutTargetBuilder(std::move(target), this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_target);
    if (_options.width)
        setFixedWidth(int(*_options.width));
    // The fraction is dropped: a height of 32.8 gives 32.
    setFixedHeight(int(_options.height));
    // Every focus change, and the list opening or closing, redraws the frame.
    connect(&_focusNode, &BWFocusNode::focusChanged, this, &LabelDropdownNumberBox::rebuild);
    connect(_target->controller(), &FlyoutController::openChanged, this, &LabelDropdownNumberBox::rebuild);
}

LabelDropdownNumberBox::~LabelDropdownNumberBox()
{
    // The layer would outlive its anchor; a list left open for a deleted box closes with it.
    disconnect(_target->controller(), nullptr, this, nullptr);
    // The connection is cut first, so a change of the open state while the layer closes cannot
    // call rebuild() on a box being destroyed.
    if (FlyoutLayer *layer = _target->controller()->layer())
        layer->pop();
}

bool LabelDropdownNumberBox::listOpen() const
{
    return _target->isOpen();
}

QList<DropdownNumberItem> LabelDropdownNumberBox::listItems() const
{
    return dropdownNumberItems(_options.listStart, _options.listEnd, _current);
}

FluentNumberBoxOptions LabelDropdownNumberBox::boxOptions() const
{
    FluentNumberBoxOptions box;
    box.settings = {_options.kind, _current, 1, 10, 1, double(_options.min), double(_options.max)};
    box.callbacks = {_options.onChanged, _options.onTextChanged, _options.onFocusLost, nullptr};
    // The box needs a mutable node although this method is const. Passing the same member each
    // time keeps the focus across rebuilds.
    box.focusNode = const_cast<BWFocusNode *>(&_focusNode);
    box.mode = SpinButtonPlacementMode::inline_;
    // One decimal at most: 12.5 can be typed, and a second decimal leaves the text at 12.5.
    box.inputFormatters = {std::make_shared<PrecisionLimitFormatter>(1)};
    box.style = _options.enabled ? _options.style : _options.disabledStyle;
    box.enabled = _options.enabled;
    box.insets = _options.insets;
    box.decoration = {Qt::transparent, Qt::transparent, 0, _options.borderRadius};
    // _target is still null if the builder runs before the target's constructor has returned; the
    // list then counts as closed.
    const bool marked = (_target && _target->isOpen()) || _focusNode.hasFocus();
    box.foregroundDecoration = BWBoxDecoration{Qt::transparent, marked ? BWPalette::color(BWPalette::primary) : _options.borderColor,
                                               marked ? 1.0 : 0.0, _options.borderRadius};
    box.fills = {_options.fillColor, _options.fillColor, _options.fillColor, _options.disabledFillColor};
    return box;
}

void LabelDropdownNumberBox::rebuild()
{
    // These options carry no suffix; only the builder sets one, together with the arrow's click
    // connection.
    _box->setOptions(boxOptions());
}

void LabelDropdownNumberBox::showFlyout()
{
    if (!_options.enabled)
        return;
    // The list lives on the window's flyout layer, not inside this widget, so a pick may arrive
    // after the box is deleted and must then do nothing.
    QPointer<LabelDropdownNumberBox> self(this);
    ShowFlyoutArguments arguments;
    arguments.items = dropdownNumberEntries(listItems(), [self](int number) {
        if (self)
            self->choose(number);
    });
    _target->showFlyout(arguments);
}

void LabelDropdownNumberBox::choose(int number)
{
    // The new value is stored and shown before the host hears of it, so a host that answers a
    // callback with setOptions() has the last word.
    _current = double(number);
    rebuild();
    if (_options.onChanged)
        _options.onChanged(_current);
    if (_options.onTextChanged)
        _options.onTextChanged(_options.kind == NumberKind::real ? shortestRealText(number) : QString::number(number));
}

void LabelDropdownNumberBox::setOptions(LabelDropdownNumberBoxOptions options)
{
    _options = std::move(options);
    _current = _options.value;
    rebuild();
}
