/*
 * Paints a fading arrow box for one end of a strip, with its shadow as a separate widget under the
 * same parent. Both take their opacity from one fade controller, and each change of its value
 * repaints the two. The owner lays out the pair with place() and starts the fade either way with
 * setShown(), while a press arrives as the base button's clicked signal.
 */
#include "ScrollArrowButton.h"

#include "design/BWGlyph.h"
#include "fluent/FluentAnimationController.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

constexpr QRgb arrowColor = 0xFF484A4D;
constexpr QRgb shadowColor = 0x40000000;
constexpr int glyphSize = 14;

} // namespace

// Painted beside the button, over the content, so the button's own box keeps its size and the
// content under the shadow still takes the pointer.
class ScrollArrowButton::Shadow : public QWidget
{
public:
    Shadow(const ScrollArrowButton &button, QWidget *parent)
        : QWidget(parent)
        , _button(button)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const double opacity = _button.opacity();
        if (opacity <= 0)
            return;
        QPainter painter(this);
        painter.setOpacity(opacity);
        const QRectF box = rect();
        // The gradient starts dark at the button and fades into the content.
        const bool startEdge = _button._edge == Edge::start;
        const bool horizontal = _button._axis == Qt::Horizontal;
        // At a start edge the button lies left of or above the shadow, so the run begins at the
        // top left; at an end edge the two points swap.
        const QPointF from = startEdge ? box.topLeft() : (horizontal ? box.topRight() : box.bottomLeft());
        const QPointF to = startEdge ? (horizontal ? box.topRight() : box.bottomLeft()) : box.topLeft();
        QLinearGradient gradient(from, to);
        gradient.setColorAt(0, QColor::fromRgba(shadowColor));
        gradient.setColorAt(1, Qt::transparent);
        painter.fillRect(box, gradient);
    }

private:
    const ScrollArrowButton &_button;
};

ScrollArrowButton::ScrollArrowButton(Edge edge, Qt::Orientation axis, int fadeMs, QWidget *parent)
    : QAbstractButton(parent)
    , _edge(edge)
    , _axis(axis)
    , _fade(new FluentAnimationController(fadeMs, fadeMs, this))
    , _shadow(new Shadow(*this, parent))
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // Matches the hidden state: until the first setShown(true) the pointer reaches the content
    // beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The shadow is a sibling, so the button's own update() does not repaint it. The pointer is
    // tested because the parent may delete the shadow first.
    connect(_fade, &FluentAnimationController::valueChanged, this, [this] {
        update();
        if (_shadow)
            _shadow->update();
    });
}

ScrollArrowButton::~ScrollArrowButton()
{
    // The shadow is the parent's child; it goes with the button.
    if (_shadow)
        _shadow->deleteLater();
}

void ScrollArrowButton::setShown(bool shown)
{
    // The pointer follows the wanted state, not the opacity, so the arrow can be pressed from the
    // start of its fade-in.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    if (shown)
        _fade->forward();
    else
        _fade->reverse();
}

double ScrollArrowButton::opacity() const
{
    return _fade->value();
}

void ScrollArrowButton::place(const QRect &box)
{
    setGeometry(box);
    QRect shadow = box;
    if (_axis == Qt::Horizontal) {
        // QRect::right() is the last column inside the box, hence the + 1: a start box at 0 and 20
        // wide has right() 19, and its shadow covers columns 20 to 24. An end box at 100 gets
        // columns 95 to 99.
        shadow = _edge == Edge::start ? QRect(box.right() + 1, box.top(), shadowDepth, box.height())
                                      : QRect(box.left() - shadowDepth, box.top(), shadowDepth, box.height());
    } else {
        shadow = _edge == Edge::start ? QRect(box.left(), box.bottom() + 1, box.width(), shadowDepth)
                                      : QRect(box.left(), box.top() - shadowDepth, box.width(), shadowDepth);
    }
    _shadow->setGeometry(shadow);
    // Lifts the shadow above its siblings first and the button last, so the button ends on top of
    // both.
    _shadow->raise();
    raise();
}

void ScrollArrowButton::paintEvent(QPaintEvent *)
{
    const double opacity = _fade->value();
    if (opacity <= 0)
        return;
    QPainter painter(this);
    painter.setOpacity(opacity);
    painter.fillRect(rect(), Qt::white);
    // The chevron points right unturned; quarter turns bring it to its edge.
    int quarterTurns = 0;
    // Positive angles turn clockwise on screen: 2 points left, 3 up, 1 down, and 0 stays pointing
    // right.
    if (_axis == Qt::Horizontal)
        quarterTurns = _edge == Edge::start ? 2 : 0;
    else
        quarterTurns = _edge == Edge::start ? 3 : 1;
    const QPointF centre = QRectF(rect()).center();
    // The origin moves to the centre before the turn, so the glyph pivots in place; its box then
    // runs from -7 to 7 on both axes.
    painter.translate(centre);
    painter.rotate(90.0 * quarterTurns);
    const QRectF glyph(-glyphSize / 2.0, -glyphSize / 2.0, glyphSize, glyphSize);
    paintGlyph(painter, BWGlyph::chevronRight, glyph, QColor::fromRgba(arrowColor));
}
