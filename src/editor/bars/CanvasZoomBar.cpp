/*
 * Builds the floating zoom strip and ties it to the controller in both directions. A press only
 * asks the controller to zoom. The percentage is rewritten when the controller emits
 * transformChanged and refresh reads the scale back, so it shows the scale actually reached, even
 * where a limit cut the zoom short.
 */
#include "CanvasZoomBar.h"

#include "components/LabelButton.h"
#include "components/LabelDivider.h"
#include "config/CorvanaTheme.h"
#include "design/BWBoxDecoration.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

constexpr int iconSide = 16;
constexpr int buttonSide = 28;
constexpr double zoomBoxRadius = 4;
constexpr double percentSize = 12;

LabelButton *zoomButton(const QString &name, const QString &picture, const QString &tooltipKey,
                        std::function<void()> onPressed, QWidget *parent)
{
    LabelButtonOptions options;
    options.onPressed = std::move(onPressed);
    options.icon = CvUtils::imgPath(picture);
    options.iconSize = QSize(iconSide, iconSide);
    options.width = buttonSide;
    options.height = buttonSide;
    options.radius = zoomBoxRadius;
    options.tooltipKey = tooltipKey;
    auto *button = new LabelButton(std::move(options), parent);
    button->setObjectName(name);
    return button;
}

} // namespace

CanvasZoomBar::CanvasZoomBar(CorvanaController &controller, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
{
    setObjectName(QStringLiteral("CanvasZoomBar"));
    const CorvanaTheme &theme = CorvanaTheme::constant();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(0);
    // The pictures are paired the other way round: the left button shows "zoom in".
    row->addWidget(zoomButton(
        QStringLiteral("ZoomOutButton"), QStringLiteral("icon_display_zoom_in.png"), QStringLiteral("tip_zoom_out"),
        [&controller] { zoomAboutLabelCentre(controller, zoomOutFactor); }, this));
    _percent = plainLabel(QString(), theme.textStyle(theme.textColor, percentSize), this);
    _percent->setObjectName(QStringLiteral("ZoomPercent"));
    _percent->setAlignment(Qt::AlignCenter);
    // The stretch gives the spare width to the percentage, so the buttons keep their places when
    // the text grows from "99%" to "100%".
    row->addWidget(_percent, 1);
    row->addWidget(zoomButton(
        QStringLiteral("ZoomInButton"), QStringLiteral("icon_display_zoom_out.png"), QStringLiteral("tip_zoom_in"),
        [&controller] { zoomAboutLabelCentre(controller, zoomInFactor); }, this));
    row->addWidget(new LabelDivider(14, theme.dividerColor, QMargins(4, 0, 4, 0), this));
    row->addWidget(zoomButton(
        QStringLiteral("ZoomFitButton"), QStringLiteral("icon_display_actual.png"), QStringLiteral("tip_zoom_fit"),
        [&controller] { controller.zoomReset(); }, this));

    // The signal reports later changes only, so refresh is also called once below to fill in the
    // first percentage.
    connect(&controller, &InfiniteCanvasController::transformChanged, this, &CanvasZoomBar::refresh);
    refresh();
}

QString CanvasZoomBar::percentText(double scale)
{
    return QString::number(std::lround(scale * 100)) + QLatin1Char('%');
}

// The factor multiplies the current scale, so zooming in and then out does not return to the
// start: 1 * 1.1 * 0.9 is 0.99, shown as "99%".
void CanvasZoomBar::zoomAboutLabelCentre(CorvanaController &controller, double factor)
{
    // Maps the label's centre to the screen with the transform in force before the zoom. A 50 by
    // 30 label has its centre at (25, 15); at scale 2 without any shift that is (50, 30), the
    // point zoomAbout then holds still.
    const QPointF centre = controller.transform().map(QRectF(QPointF(), controller.labelSize()).center());
    controller.zoomAbout(factor, centre);
}

void CanvasZoomBar::refresh()
{
    _percent->setText(percentText(_controller.getScale()));
}

void CanvasZoomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const CorvanaTheme &theme = CorvanaTheme::constant();
    BWBoxDecoration{Qt::white, theme.dividerColor, 1, zoomBoxRadius}.paint(painter, rect());
}
