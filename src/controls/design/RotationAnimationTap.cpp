/*
 * Starts one animation per accepted tap and feeds its value, 0 to 1, to the picture, which
 * repaints itself at that share of 360 degrees. The tap handler reads the animation's state, so
 * the running animation itself is what blocks further taps.
 */
#include "RotationAnimationTap.h"

#include <QPainter>

namespace {

// Paints a picture turned about its centre by a fraction of a whole turn.
class TurningPicture : public QWidget
{
public:
    explicit TurningPicture(const QPixmap &picture)
        : _picture(picture)
    {
        setFixedSize(picture.deviceIndependentSize().toSize());
    }

    void setTurn(double turn)
    {
        _turn = turn;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Painter transforms reach the drawing in reverse order: the centre moves to the origin,
        // the picture turns, then it moves back.
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(_turn * 360);
        painter.translate(-width() / 2.0, -height() / 2.0);
        painter.drawPixmap(0, 0, _picture);
    }

private:
    QPixmap _picture;
    double _turn = 0;
};

} // namespace

RotationAnimationTap::RotationAnimationTap(const QPixmap &picture, std::function<void()> onTap, QWidget *parent,
                                           BWMillisClock clock)
    : BWClick(new TurningPicture(picture), [this] { onAcceptedTap(); }, Options{5, {}, {}}, parent, std::move(clock))
    , _onTap(std::move(onTap))
    , _turn(new QVariantAnimation(this))
{
    _turn->setDuration(turnMs);
    _turn->setStartValue(0.0);
    _turn->setEndValue(1.0);
    // The cast holds because the base class was given a TurningPicture as its child above.
    auto *turning = static_cast<TurningPicture *>(child());
    connect(_turn, &QVariantAnimation::valueChanged, turning, [turning](const QVariant &value) {
        turning->setTurn(value.toDouble());
    });
    // Back to upright at once, so that the next tap turns a whole turn again.
    connect(_turn, &QVariantAnimation::finished, turning, [turning] { turning->setTurn(0); });
}

double RotationAnimationTap::turnValue() const
{
    // A finished animation keeps its end value of 1, so at rest the answer is a fixed 0.
    return turning() ? _turn->currentValue().toDouble() : 0.0;
}

void RotationAnimationTap::onAcceptedTap()
{
    if (turning())
        return;
    // Started before the callback, so turning() is already true when that runs.
    _turn->start();
    if (_onTap)
        _onTap();
}
