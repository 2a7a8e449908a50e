#include "LabelDropdownNumberBox.h"

#include "ImageHoverButton.h"
#include "PrecisionLimitFormatter.h"

#include "design/BWPalette.h"
#include "design/dialog/BWOverlayService.h"

#include <QHBoxLayout>

LabelDropdownNumberBox::LabelDropdownNumberBox(LabelDropdownNumberBoxOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _current(_options.value)
    , _flyoutTag(QStringLiteral("dropdown-number-%1").arg(quintptr(this), 0, 16))
{
    FluentNumberBoxOptions box = boxOptions();
    _arrow = new ImageHoverButton({QStringLiteral("assets/lib/images/icon_rop_down.png"), QSize(12, 12),
                                   QMargins(4, 2, 4, 2), _options.arrowHoverColor, _options.disabledStyle.color, 4});
    connect(_arrow, &QAbstractButton::clicked, this, &LabelDropdownNumberBox::showFlyout);
    box.suffix = _arrow;
    _box = new FluentNumberBox(std::move(box), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_box);
    if (_options.width)
        setFixedWidth(int(*_options.width));
    setFixedHeight(int(_options.height));
    // Every focus change redraws the frame.
    connect(&_focusNode, &BWFocusNode::focusChanged, this, &LabelDropdownNumberBox::rebuild);
}

LabelDropdownNumberBox::~LabelDropdownNumberBox()
{
    if (_listOpen && BWOverlayService::instance())
        BWOverlayService::instance()->dismiss(_flyoutTag);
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
    box.focusNode = const_cast<BWFocusNode *>(&_focusNode);
    box.mode = SpinButtonPlacementMode::inline_;
    box.inputFormatters = {std::make_shared<PrecisionLimitFormatter>(1)};
    box.style = _options.enabled ? _options.style : _options.disabledStyle;
    box.enabled = _options.enabled;
    box.insets = _options.insets;
    box.decoration = {Qt::transparent, Qt::transparent, 0, _options.borderRadius};
    const bool marked = _listOpen || _focusNode.hasFocus();
    box.foregroundDecoration = BWBoxDecoration{Qt::transparent, marked ? BWPalette::color(BWPalette::primary) : _options.borderColor,
                                               marked ? 1.0 : 0.0, _options.borderRadius};
    box.fills = {_options.fillColor, _options.fillColor, _options.fillColor, _options.disabledFillColor};
    return box;
}

void LabelDropdownNumberBox::rebuild()
{
    _box->setOptions(boxOptions());
}

void LabelDropdownNumberBox::showFlyout()
{
    BWOverlayService *overlay = BWOverlayService::instance();
    if (!overlay || !_options.enabled)
        return;
    BWAttachOptions attach;
    attach.tag = _flyoutTag;
    QPointer<LabelDropdownNumberBox> self(this);
    attach.onDismiss = [self] {
        if (!self)
            return;
        self->_listOpen = false;
        self->rebuild();
    };
    const QList<DropdownNumberItem> items = listItems();
    const DropdownNumberListLook look = _options.menu;
    _listOpen = true;
    rebuild();
    overlay->showAttach(
        this,
        [items, look, self] {
            return new DropdownNumberList(items, look, [self](int number) {
                if (!self)
                    return;
                if (BWOverlayService *layer = BWOverlayService::instance())
                    layer->dismiss(self->_flyoutTag);
                self->choose(number);
            });
        },
        Qt::AlignBottom | Qt::AlignLeft, attach);
}

void LabelDropdownNumberBox::choose(int number)
{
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
