/*
 * Turns the host's options into the options of one inner FluentDropDownButton. The constructor and
 * setOptions both go through buttonOptions(), which reads only the stored copy, so that copy has
 * to be assigned before the call. The functions built there capture values and not this widget, so
 * they keep showing the state they were built from until setOptions builds new ones. A choice in
 * the menu only calls onSelected; the stored selected index does not move with it.
 */
#include "CustomDropdownButton.h"

#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentOneLineText.h"
#include "theme/AppTheme.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// Recolours an image but keeps its shape: SourceIn replaces the colour of each pixel and scales it
// by the alpha already there, so transparent parts stay transparent and soft edges stay soft.
QPixmap tinted(const QPixmap &source, const QColor &color)
{
    QPixmap result = source;
    QPainter painter(&result);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    // rect() counts device pixels while the painter works in logical ones, so for an image with
    // ratio 2 the fill reaches past the edges and still covers it all.
    painter.fillRect(result.rect(), color);
    return result;
}

} // namespace

CustomDropdownButton::CustomDropdownButton(CustomDropdownButtonOptions options, QWidget *parent)
    : QWidget(parent)
    , _options(std::move(options))
{
    auto *box = new QVBoxLayout(this);
    box->setSpacing(0);
    _button = new FluentDropDownButton(buttonOptions());
    box->addWidget(_button);
    // Applies what creating the button leaves out: the layout margins and the widget's own size.
    setOptions(_options);
}

void CustomDropdownButton::setOptions(CustomDropdownButtonOptions options)
{
    _options = std::move(options);
    layout()->setContentsMargins(_options.outerPadding.value_or(QMargins()));
    _button->setOptions(buttonOptions());
    const QMargins outer = _options.outerPadding.value_or(QMargins());
    // The height option describes the button alone, so the outer padding is added to it: 32 with 4
    // above and 4 below makes a widget 40 high.
    setFixedHeight(qRound(_options.height) + outer.top() + outer.bottom());
    if (_options.width)
        setFixedWidth(qRound(*_options.width) + outer.left() + outer.right());
    else
        setMaximumWidth(QWIDGETSIZE_MAX);
}

QString CustomDropdownButton::textAtSelection(const CustomDropdownButtonOptions &options)
{
    if (!options.texts)
        return {};
    // Without a selection the first text is meant. An empty list needs no check of its own, since
    // index 0 already fails the range test below.
    const int index = options.selectedIndex.value_or(0);
    if (index < 0 || index >= options.texts->size())
        return {};
    return options.texts->at(index);
}

QString CustomDropdownButton::titleText() const
{
    // Asks the view in place instead of the options; the cast gives null for a view of another
    // class, which ends as an empty string.
    auto *text = qobject_cast<FluentOneLineText *>(_button->titleView());
    return text ? text->text() : QString();
}

FluentDropDownButtonOptions CustomDropdownButton::buttonOptions() const
{
    const CustomDropdownButtonOptions o = _options;
    const bool disabled = o.disabled;
    // A disabled button without a disabled style keeps the normal text style.
    const BWTextStyle style = disabled && o.disabledTextStyle ? *o.disabledTextStyle : o.textStyle;

    FluentDropDownButtonOptions b;
    b.disabled = disabled;
    b.placement = o.placement;
    b.hoverSelect = o.hoverSelect;
    b.menuConstraints = o.menuConstraints;
    b.menuPadding = o.menuPadding;
    b.selectedIndex = o.selectedIndex;
    b.menuColor = Qt::white;
    b.menuElevation = 5;
    b.verticalOffset = 8;
    b.menuTheme.hover = b.menuTheme.pressed = b.menuTheme.selected = QColor::fromRgba(menuFill);

    FluentButtonStyle look;
    look.padding = o.contentPadding;
    // The caller's function decides for each state; the default fill depends only on the disabled
    // flag, so hovering and pressing do not change it.
    look.fill = [background = o.backgroundColor, disabled](FluentButtonState state) {
        if (background)
            return background(state);
        return QColor::fromRgba(disabled ? disabledFill : defaultFill);
    };
    look.shape = [shape = o.shape](FluentButtonState state) {
        if (shape)
            return shape(state);
        FluentButtonShape plain;
        plain.radius = 4;
        plain.border = QColor::fromRgba(borderColor);
        return plain;
    };
    b.buttonStyle = look;

    if (o.title) {
        b.title = o.title;
    } else {
        // A given text wins even when it is an empty string; only an absent one falls back on the
        // selected text.
        const QString text = o.text ? *o.text : textAtSelection(o);
        b.title = [text, style] {
            auto *view = new FluentOneLineText(text);
            style.applyTo(view);
            view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            return view;
        };
    }

    if (o.icon) {
        b.trailing = o.icon;
    } else {
        // The default arrow is tinted only when the button is disabled and has a disabled text
        // style. A caller's icon is passed on as it is.
        const std::optional<QColor> tint = disabled && o.disabledTextStyle
            ? std::optional<QColor>(o.disabledTextStyle->color)
            : std::nullopt;
        b.trailing = [tint] {
            auto *arrow = new QLabel;
            // Scaled to fit 24 by 24 device pixels and then given ratio 2, the image takes up 12
            // logical pixels and stays sharp on dense screens.
            QPixmap image = assetPixmap(QStringLiteral("assets/lib/images/icon_rop_down.png"))
                                .scaled(arrowSize * 2, arrowSize * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            image.setDevicePixelRatio(2);
            arrow->setPixmap(tint ? tinted(image, *tint) : image);
            arrow->setFixedSize(arrowSize, arrowSize);
            return arrow;
        };
    }

    // Ready-made entries take precedence over texts; with neither, the menu has no entries.
    if (!o.items.empty() || !o.texts) {
        b.items = o.items;
    } else {
        for (int i = 0; i < o.texts->size(); ++i) {
            FluentMenuItemOptions item;
            // An empty optional equals no index, so without a selection no entry is marked,
            // although the title shows the first text.
            item.selected = o.selectedIndex == i;
            auto onSelected = o.onSelected;
            b.items.push_back(std::make_shared<FluentMenuFlyoutItem>(
                [onSelected, i] {
                    if (onSelected)
                        onSelected(i);
                },
                menuText(o.texts->at(i)), item));
        }
    }
    return b;
}
