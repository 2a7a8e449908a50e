/*
 * Shows a rounded panel with an up and a down button over the right end of a number box and passes
 * their clicks to two callbacks. Nothing here watches the box, so follow has to be called again
 * when it moves, resizes, or is shown or hidden.
 */
#include "NumberBoxCompactOverlay.h"

#include "NumberBoxSpinButton.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// Strip left unpainted beside the panel. The layout uses the same margin, so the buttons stay
// centred on the panel.
constexpr int leadingGap = 10;
constexpr double radius = 10;
} // namespace

NumberBoxCompactOverlay::NumberBoxCompactOverlay(std::function<void()> increment, std::function<void()> decrement,
                                                 QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(width, height);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(leadingGap, 0, 0, 0);
    layout->setSpacing(0);
    auto *up = new NumberBoxSpinButton(NumberBoxSpinButton::Direction::up, 16, QSize(40, 40), this);
    auto *down = new NumberBoxSpinButton(NumberBoxSpinButton::Direction::down, 16, QSize(40, 40), this);
    // Both callbacks are called unchecked and must not be empty.
    connect(up, &QAbstractButton::clicked, this, [increment] { increment(); });
    connect(down, &QAbstractButton::clicked, this, [decrement] { decrement(); });
    layout->addStretch();
    layout->addWidget(up, 0, Qt::AlignHCenter);
    layout->addStretch();
    layout->addWidget(down, 0, Qt::AlignHCenter);
    layout->addStretch();
}

void NumberBoxCompactOverlay::follow(const QWidget *box)
{
    // mapTo needs this widget's parent to be an ancestor of the box.
    const QPoint origin = box->mapTo(parentWidget(), QPoint(0, 0));
    // Right edges line up and the vertical centres match.
    move(origin + QPoint(box->width() - width, box->height() / 2 - height / 2));
    setVisible(box->isVisible());
    raise();
}

void NumberBoxCompactOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The larger inset at the bottom leaves space for the shadow copies, which are shifted down by
    // up to 3 pixels.
    const QRectF panel = QRectF(leadingGap, 0, width - leadingGap, height).adjusted(1, 1, -1, -3);
    QPainterPath shape;
    shape.addRoundedRect(panel, radius, radius);
    // A soft shadow under the panel stands for its elevation.
    for (int i = 3; i >= 1; --i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 10));
        // The copies overlap, so the shadow is darkest right under the panel, where all three lie,
        // and fades to a single copy at the lowest pixel.
        painter.drawPath(shape.translated(0, i));
    }
    painter.setBrush(QColor::fromRgba(0xFFFCFCFC));
    painter.setPen(QPen(QColor::fromRgba(0x24000000), 0.25));
    painter.drawPath(shape);
}
