#include "BWLoadingWidget.h"

#include "BWBoxDecoration.h"
#include "BWPalette.h"
#include "BWTextStyle.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

// A white arc that goes round while it is shown.
class BWLoadingWidget::Spinner : public QWidget
{
public:
    Spinner(int size, QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(size, size);
        _timer.setInterval(16);
        connect(&_timer, &QTimer::timeout, this, [this] {
            _angle = (_angle + 6) % 360;
            update();
        });
    }

protected:
    void showEvent(QShowEvent *) override { _timer.start(); }
    void hideEvent(QHideEvent *) override { _timer.stop(); }
    void paintEvent(QPaintEvent *) override
    {
        constexpr double stroke = 3;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, stroke, Qt::SolidLine, Qt::RoundCap));
        const QRectF ring = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
        painter.drawArc(ring, -_angle * 16, 270 * 16);
    }

private:
    QTimer _timer;
    int _angle = 0;
};

BWLoadingWidget::BWLoadingWidget(const QString &message, QWidget *parent)
    : QWidget(parent)
    , _spinnerSize(message.isEmpty() ? 50 : 40)
{
    setMinimumSize(110, 110);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(15);
    column->addStretch();
    column->addWidget(new Spinner(_spinnerSize, this), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        _message = plainLabel(message, BWTextStyle{15, QFont::Normal, Qt::white}, this);
        column->addWidget(_message, 0, Qt::AlignHCenter);
    }
    column->addStretch();
}

void BWLoadingWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor box = BWPalette::color(BWPalette::overlayBox);
    BWBoxDecoration{box, Qt::transparent, 0, BWPalette::overlayRadius}.paint(painter, rect());
}
