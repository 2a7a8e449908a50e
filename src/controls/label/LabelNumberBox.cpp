/*
 * Arranges a number box with an optional caption and fills the box from the field's options. At
 * construction the box receives a suffix holding the unit text and two arrows, which step the box
 * through its own state without passing through this class. Later updates send options without a
 * suffix and change the existing unit label and caption in place, so the widgets built at the
 * start remain.
 */
#include "LabelNumberBox.h"

#include "ImageHoverButton.h"
#include "PrecisionLimitFormatter.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

constexpr QRgb arrowHover = 0xFFE5E5E6;
constexpr QRgb arrowDisabledTint = 0xFFA5A5A5;

ImageHoverButton *arrow(const QString &assetPath, QWidget *parent)
{
    return new ImageHoverButton({assetPath, QSize(8, 8), QMargins(4, 1, 4, 1), QColor::fromRgba(arrowHover),
                                 QColor::fromRgba(arrowDisabledTint), 2},
                                parent);
}

} // namespace

// boxOptions() already runs in the initialiser list. It may read _options, which is declared
// before _box, but must not use _box or _caption, which are not set yet.
LabelNumberBox::LabelNumberBox(LabelNumberBoxOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
    , _box(new FluentNumberBox(boxOptions(), this))
{
    if (_options.width)
        _box->setFixedWidth(int(*_options.width));
    _box->setFixedHeight(int(_options.height));
    // Whether the field has a caption is settled here: without text _caption stays null, and
    // setOptions() leaves it out.
    if (_options.caption.isEmpty()) {
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(_box);
        return;
    }
    _caption = plainLabel(_options.caption, _options.enabled ? _options.captionStyle : _options.captionDisabledStyle, this);
    _caption->setContentsMargins(_options.captionMargin);
    _caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    auto *layout = new QBoxLayout(_options.captionAxis == Qt::Horizontal ? QBoxLayout::LeftToRight
                                                                        : QBoxLayout::TopToBottom,
                                  this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(_caption, 0, Qt::AlignLeft);
    // Without a fixed width the box takes all the room the caption leaves.
    layout->addWidget(_box, _options.width ? 0 : 1);
    // Spare room goes to the end, so caption and box stay together: in a row 200 wide with a
    // caption of 40 and a box of 80, the last 80 stay empty.
    if (_options.captionAxis == Qt::Horizontal && _options.width)
        layout->addStretch();
}

FluentNumberBoxOptions LabelNumberBox::boxOptions() const
{
    FluentNumberBoxOptions box;
    box.settings = _options.settings;
    box.callbacks = _options.callbacks;
    box.mode = _options.showArrows ? SpinButtonPlacementMode::inline_ : SpinButtonPlacementMode::none;
    // Only an absent list brings the default filter; a list that is present but empty is used as
    // it is and filters nothing.
    box.inputFormatters = _options.inputFormatters.value_or(
        BWInputFormatters{std::make_shared<PrecisionLimitFormatter>(_options.settings.precision)});
    box.style = _options.enabled ? _options.style : _options.disabledStyle;
    box.textAlign = _options.textAlign;
    box.enabled = _options.enabled;
    box.decoration.borderColor = _options.borderColor.value_or(QColor::fromRgba(0xFFEFEEEE));
    box.decoration.borderWidth = _options.borderWidth.value_or(1);
    box.decoration.radius = _options.borderRadius.value_or(4);
    // A transparent line of width 0: the editor's fields show no focus line.
    box.foregroundDecoration = BWBoxDecoration{Qt::transparent, Qt::transparent, 0, box.decoration.radius};
    box.insets = _options.insets;
    box.fills = {_options.fillColor, _options.fillColor, _options.fillColor, _options.disabledFillColor};
    // Each call makes a new suffix without a parent. The caller must hand it to a box, as the
    // constructor does, or delete it, as setOptions() does.
    if (_options.showArrows)
        box.suffix = buildArrows();
    return box;
}

QWidget *LabelNumberBox::buildArrows() const
{
    auto *suffix = new QWidget;
    auto *row = new QHBoxLayout(suffix);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // There even without a unit: a rebuild may bring one (the user chose another length unit).
    QLabel *unit = plainLabel(_options.unit, _options.unitStyle, suffix);
    // setOptions() finds the label by this name, so both places must use the same text.
    unit->setObjectName(QStringLiteral("unitText"));
    unit->setVisible(!_options.unit.isEmpty());
    row->addWidget(unit);
    // This gap belongs to the row, not to the label, and stays while the unit is hidden.
    row->addSpacing(5);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *up = arrow(QStringLiteral("assets/lib/images/ic_data_up.png"), suffix);
    auto *down = arrow(QStringLiteral("assets/lib/images/ic_data_down.png"), suffix);
    up->setObjectName(QStringLiteral("arrowUp"));
    down->setObjectName(QStringLiteral("arrowDown"));
    // The arrows reach the box they sit in, as any view inside it may.
    QObject::connect(up, &QAbstractButton::clicked, up, [up] {
        // Looked up at the click, because the suffix is built before the box that will hold it
        // exists. Outside a box the click does nothing.
        if (FluentNumberBox *box = FluentNumberBox::of(up))
            box->state().incrementSmall();
    });
    QObject::connect(down, &QAbstractButton::clicked, down, [down] {
        if (FluentNumberBox *box = FluentNumberBox::of(down))
            box->state().decrementSmall();
    });
    // Equal stretches above and below keep the two arrows together at mid-height.
    column->addStretch();
    column->addWidget(up);
    column->addWidget(down);
    column->addStretch();
    row->addLayout(column);
    return suffix;
}

void LabelNumberBox::setOptions(LabelNumberBoxOptions options)
{
    _options = std::move(options);
    FluentNumberBoxOptions box = boxOptions();
    // The suffix already in the box is kept, so the fresh one is deleted and its pointer cleared
    // before the options are passed on; otherwise the box would receive a dangling pointer.
    delete box.suffix;
    box.suffix = nullptr;
    _box->setOptions(std::move(box));
    // The unit label is part of the arrows' suffix, so a field built without arrows has none to
    // update.
    if (auto *unit = _box->findChild<QLabel *>(QStringLiteral("unitText"))) {
        unit->setText(_options.unit);
        _options.unitStyle.applyTo(unit);
        unit->setVisible(!_options.unit.isEmpty());
    }
    if (_caption) {
        _caption->setText(_options.caption);
        (_options.enabled ? _options.captionStyle : _options.captionDisabledStyle).applyTo(_caption);
    }
}
