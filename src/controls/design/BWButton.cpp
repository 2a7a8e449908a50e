/*
 * Draws a button from its stored options, working inwards: margin, filled surface, padding,
 * border, content padding, then icon and text. The fill, icon and text style are each chosen from
 * the current state by one method. Measuring and painting ask the same methods for the icon and
 * the style, so the space computed belongs to what is drawn. The setters change the stored options
 * and request a repaint.
 */
#include "BWButton.h"

#include "BWPalette.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

BWButton::BWButton(BWButtonOptions options, QWidget *parent)
    : QAbstractButton(parent)
    , _options(std::move(options))
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(_options.cursor.value_or(Qt::PointingHandCursor));
    if (_options.text)
        setText(*_options.text);
    setEnabled(!_options.disabled);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (_options.onPressed && !_options.disabled)
            _options.onPressed();
    });
    // The width option leaves out the margins: 100 with margins of 8 on both sides fixes the
    // widget at 116. Fractions round up.
    if (_options.width)
        setFixedWidth(qCeil(*_options.width + _options.margin.left() + _options.margin.right()));
    if (_options.height)
        setFixedHeight(qCeil(*_options.height + _options.margin.top() + _options.margin.bottom()));
}

void BWButton::setSelected(bool selected)
{
    _options.selected = selected;
    update();
}

void BWButton::setDisabled(bool disabled)
{
    // The flag drives the colours and the text style, the enabled state stops input. Both have to
    // change together, so calling setEnabled() alone would leave the old look.
    _options.disabled = disabled;
    setEnabled(!disabled);
    update();
}

// Disabled wins over selected. A selected button without a selected colour keeps its normal one,
// and without that it is transparent.
QColor BWButton::fill() const
{
    if (_options.disabled)
        return _options.disabledColor.value_or(QColor::fromRgba(defaultDisabledColor));
    if (_options.selected && _options.selectedColor)
        return *_options.selectedColor;
    return _options.color.value_or(QColor(Qt::transparent));
}

// The hover image wins over the selected one. A null base icon hides both of them too.
QPixmap BWButton::shownIcon() const
{
    if (_options.icon.isNull())
        return {};
    if (_hovered && !_options.hoverIcon.isNull())
        return _options.hoverIcon;
    if (_options.selected && !_options.selectedIcon.isNull())
        return _options.selectedIcon;
    return _options.icon;
}

// Unlike fill(), a disabled button without a disabled style can still take the selected style.
BWTextStyle BWButton::shownTextStyle() const
{
    if (_options.disabled && _options.disabledTextStyle)
        return *_options.disabledTextStyle;
    if (_options.selected && _options.selectedTextStyle)
        return *_options.selectedTextStyle;
    return _options.textStyle;
}

QSizeF BWButton::contentSize() const
{
    const QPixmap icon = shownIcon();
    const QSizeF iconSize = icon.isNull() ? QSizeF(0, 0) : icon.deviceIndependentSize();
    QSizeF textSize(0, 0);
    if (_options.text)
        textSize = QFontMetricsF(shownTextStyle().font(font())).size(Qt::TextSingleLine, *_options.text);
    // Spacing counts only between an icon and a text: an icon 16 wide, spacing 4 and a text 30
    // wide make 50.
    const double gap = !icon.isNull() && _options.text ? _options.spacing : 0;
    return {iconSize.width() + gap + textSize.width(), std::max(iconSize.height(), textSize.height())};
}

QSize BWButton::sizeHint() const
{
    const QSizeF content = contentSize();
    const QMargins inner = _options.padding + _options.contentPadding;
    double w = content.width() + inner.left() + inner.right();
    double h = content.height() + inner.top() + inner.bottom();
    // A fixed size replaces content plus padding, and the margins are added in either case.
    // Content 50 wide with padding 10 and margin 2 on each side gives 74; a width of 100 gives
    // 104.
    if (_options.width)
        w = *_options.width;
    if (_options.height)
        h = *_options.height;
    const QMargins &m = _options.margin;
    return QSize(qCeil(w) + m.left() + m.right(), qCeil(h) + m.top() + m.bottom());
}

void BWButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF surface = QRectF(rect()).marginsRemoved(_options.margin.toMarginsF());
    const double radius = _options.radius;
    QPainterPath shape;
    shape.addRoundedRect(surface, radius, radius);
    // Keeps the margins unpainted, and cuts off content that is larger than the surface.
    painter.setClipRect(surface);
    painter.fillPath(shape, fill());
    // The highlights are painted over the fill, so a translucent one shades it. While the button
    // is down, the hover highlight is left out.
    if (isDown())
        painter.fillPath(shape, _options.highlightColor.value_or(BWPalette::color(BWPalette::pressedHighlight)));
    else if (_hovered && isEnabled())
        painter.fillPath(shape, _options.hoverColor.value_or(BWPalette::color(BWPalette::hoverHighlight)));

    const QRectF contentBox = surface.marginsRemoved(_options.padding.toMarginsF());
    // The border runs inside the padding, not along the edge of the filled surface; half its width
    // is taken off so that the stroke stays within that box.
    if (_options.border && _options.border->width > 0) {
        const double inset = _options.border->width / 2;
        painter.setPen(QPen(_options.border->color, _options.border->width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(contentBox.adjusted(inset, inset, -inset, -inset), radius, radius);
    }

    const QRectF area = contentBox.marginsRemoved(_options.contentPadding.toMarginsF());
    const QSizeF content = contentSize();
    const QRectF placed = QStyle::alignedRect(Qt::LeftToRight, _options.alignment, content.toSize(), area.toRect());
    double x = placed.left();
    const QPixmap icon = shownIcon();
    if (!icon.isNull()) {
        const QSizeF iconSize = icon.deviceIndependentSize();
        painter.drawPixmap(QPointF(x, placed.center().y() - iconSize.height() / 2), icon);
        x += iconSize.width() + (_options.text ? _options.spacing : 0);
    }
    if (_options.text) {
        const BWTextStyle style = shownTextStyle();
        painter.setFont(style.font(font()));
        painter.setPen(style.color);
        // The content size was rounded to whole pixels, so the box may be a little narrower than
        // the text: 50.4 becomes 50, and the extra pixel makes room again.
        painter.drawText(QRectF(x, placed.top(), placed.right() - x + 1, placed.height()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, *_options.text);
    }
}

void BWButton::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void BWButton::leaveEvent(QEvent *event)
{
    _hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void BWButton::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    // Takes the focus each time the button is shown, not just the first time.
    if (_options.autofocus)
        setFocus(Qt::OtherFocusReason);
}
