/*
 * Paints one tab and turns mouse input into two callbacks, one for choosing the tab and one for
 * closing it. The owner supplies content through setTab and state through setLook; the cell itself
 * tracks hover and press. Those handlers call setLook again with the current look, so that the
 * close icon's colour and the painted cell change together. Geometry is derived on demand: the tab
 * is the widget less its separator, the content is the tab less its insets, and the icon and title
 * are placed inside that.
 */
#include "TabCell.h"

#include "FluentTab.h"
#include "TabStripButton.h"

#include "design/RetireWidget.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// These are 0xAARRGGBB values read through QColor::fromRgba, which keeps the alpha byte;
// constructing a QColor straight from a QRgb would make the translucent ones opaque.
constexpr QRgb primaryText = 0xE4000000;
constexpr QRgb secondaryText = 0x9E000000;
constexpr QRgb selectedFill = 0xFFF9F9F9;
constexpr QRgb pressedFill = 0xB3FFFFFF;
constexpr double corner = 6;
} // namespace

TabCell::TabCell(const FluentTab &tab, std::function<void()> onPressed, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent)
    , _onPressed(std::move(onPressed))
    , _onClose(std::move(onClose))
{
    setAttribute(Qt::WA_Hover);
    setTab(tab);
}

void TabCell::setTab(const FluentTab &tab)
{
    _icon = tab.icon;
    _text = tab.text;
    setToolTip(tab.text);
    setAccessibleName(tab.text);
    // The button is created or retired only when closability changes, so repeated calls with the
    // same setting keep the existing one.
    if (tab.closable && !_close) {
        const QString tip = QCoreApplication::translate("FluentTabView", "Close tab") + QStringLiteral(" (Ctrl+F4)");
        _close = new TabStripButton(TabStripButton::Icon::close, 16, tip, this);
        connect(_close, &QAbstractButton::clicked, this, [this] { _onClose(); });
    } else if (!tab.closable && _close) {
        retireWidget(_close);
        // Cleared at once, because titleRect, setLook and resizeEvent take a non-null pointer to
        // mean that the tab has a close button.
        _close = nullptr;
    }
    // A change of tab brings no resize of its own, so the close button is placed by a direct call;
    // the handler ignores its argument.
    resizeEvent(nullptr);
    update();
}

void TabCell::setLook(const TabCellLook &look)
{
    _look = look;
    if (_close)
        _close->setIconColor(textColor());
    update();
}

// Selected wins over pressed, and pressed over hovered, in the same order as fill(). Pressing a
// hovered tab therefore dims its text.
QColor TabCell::textColor() const
{
    if (_look.selected)
        return QColor::fromRgba(primaryText);
    if (_pressed)
        return QColor::fromRgba(secondaryText);
    return QColor::fromRgba(_hovered ? primaryText : secondaryText);
}

QColor TabCell::fill() const
{
    if (_look.selected)
        return QColor::fromRgba(selectedFill);
    if (_pressed)
        return QColor::fromRgba(pressedFill);
    return _hovered ? _look.hoverColor : QColor(Qt::transparent);
}

// Starts 6 left of the tab's bottom edge and ends 6 right of it: for a 100 by 40 tab, from (-6,
// 40) to (106, 40). The path is left open, and filling joins its ends along the bottom.
QPainterPath TabCell::selectedShape(QSizeF size)
{
    const double w = size.width();
    const double h = size.height();
    QPainterPath path;
    path.moveTo(-corner, h);
    path.quadTo(0, h, 0, h - corner);
    path.lineTo(0, corner);
    path.quadTo(0, 0, corner, 0);
    path.lineTo(w - corner, 0);
    path.quadTo(w, 0, w, corner);
    path.lineTo(w, h - corner);
    path.quadTo(w, h, w + corner, h);
    return path;
}

QRect TabCell::tabRect() const
{
    return QRect(0, 0, std::max(0, width() - separatorWidth), height());
}

QRect TabCell::contentRect() const
{
    const QMargins insets = _look.selected ? QMargins(9, 3, 5, 4) : QMargins(8, 3, 4, 3);
    return tabRect().marginsRemoved(insets);
}

QRect TabCell::iconRect() const
{
    const QRect content = contentRect();
    return QRect(content.left(), content.center().y() - 10, 20, 20);
}

QRect TabCell::titleRect() const
{
    QRect title = contentRect();
    // QRect::right() is the last column inside the rectangle, so 1 is added before the gap of 10.
    // Unselected, the icon covers columns 8 to 27 and the title starts at 38.
    if (!_icon.isNull())
        title.setLeft(iconRect().right() + 1 + 10);
    if (_close)
        title.setRight(_close->geometry().left() - 4 - 4);
    return title;
}

void TabCell::resizeEvent(QResizeEvent *)
{
    if (!_close)
        return;
    const QRect tab = tabRect();
    const int right = _look.selected ? 5 : 4;
    // In a cell 240 wide the tab is 239 wide, so a button 32 wide lands at x = 203 when unselected
    // and 202 when selected.
    _close->move(tab.right() + 1 - right - _close->width(), (tab.height() - _close->height()) / 2);
}

void TabCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect tab = tabRect();
    if (_look.selected) {
        const QPainterPath shape = selectedShape(tab.size());
        // Three faint copies, raised by 1.5, 1 and 0.5 pixels, build up a soft edge above the tab.
        // They go first, so that the main shape covers all but their rims.
        for (int i = 3; i >= 1; --i)
            painter.fillPath(shape.translated(0, -i * 0.5), QColor(0x32, 0x31, 0x30, 8));
        painter.fillPath(shape, fill());
    } else if (fill().alpha() > 0) {
        QPainterPath box;
        // The box reaches 6 below the tab and is clipped back to it, which leaves only the top
        // corners rounded.
        box.addRoundedRect(QRectF(tab).adjusted(0, 0, 0, corner), corner, corner);
        painter.setClipRect(tab);
        painter.fillPath(box, fill());
        painter.setClipping(false);
    }
    const QRect content = contentRect();
    painter.setClipRect(content);
    if (!_icon.isNull())
        painter.drawPixmap(iconRect(), _icon);
    QFont font = this->font();
    font.setPixelSize(12);
    font.setWeight(_look.selected ? QFont::DemiBold : QFont::Normal);
    painter.setFont(font);
    painter.setPen(textColor());
    painter.drawText(titleRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _text);
    painter.setClipping(false);
    if (_look.separatorVisible) {
        painter.setPen(QPen(QColor::fromRgba(0x0F000000), separatorWidth));
        const int x = width() - 1;
        const int top = (height() - 34) / 2 + 8;
        // The half-pixel offset centres the line on the last pixel column, so antialiasing does
        // not smear it over two. At height 40 it runs from 11 to 29.
        painter.drawLine(QPointF(x + 0.5, top), QPointF(x + 0.5, top + 34 - 16));
    }
}

void TabCell::enterEvent(QEnterEvent *event)
{
    _hovered = true;
    setLook(_look);
    QWidget::enterEvent(event);
}

void TabCell::leaveEvent(QEvent *event)
{
    _hovered = false;
    setLook(_look);
    QWidget::leaveEvent(event);
}

void TabCell::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        _pressed = true;
        setLook(_look);
    }
    // Accepting every button keeps the press from passing on to the parent, the middle one
    // included, whose release closes the tab.
    event->accept();
}

void TabCell::mouseReleaseEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::MiddleButton) {
        if (inside)
            _onClose();
        return;
    }
    // A left release counts only after a left press on this cell.
    if (event->button() != Qt::LeftButton || !_pressed)
        return;
    _pressed = false;
    setLook(_look);
    // Releasing outside cancels the choice. The callback comes last, after the pressed state is
    // cleared and repainted.
    if (inside)
        _onPressed();
}
