/*
 * Draws a label scaled into the widget, with the geometry taken from the preview controller. A
 * resize hands the new size to that controller, and painting later reads the label's rectangle and
 * scale back from it. Changes of the preview or its label only schedule a repaint.
 */
#include "CorvanaPreview.h"

#include "CanvasPainter.h"
#include "state/CorvanaPreviewController.h"
#include "state/LabelCanvasController.h"

#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>

CorvanaPreview::CorvanaPreview(CorvanaPreviewController &controller, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
{
    const auto repaint = [this] { update(); };
    connect(&controller, &CorvanaPreviewController::changed, this, repaint);
    // A node that finishes loading (a picture, a font) changes the label, not the preview.
    connect(&controller.label(), &InfiniteCanvasController::changed, this, repaint);
    connect(&controller.label(), &InfiniteCanvasController::redrawRequested, this, repaint);
}

void CorvanaPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _controller.setBox(QSizeF(event->size()));
}

void CorvanaPreview::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const std::optional<QRectF> rect = _controller.labelRect();
    if (!rect)
        return;
    _controller.buildNodes();
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    // The offset is in widget pixels, so it must come before the scale. With top-left (20, 0) and
    // scale 2, label point (10, 10) lands at (40, 20); in the other order it would land at (60,
    // 20).
    painter.translate(rect->topLeft());
    painter.scale(*_controller.fitScale(), *_controller.fitScale());
    CanvasPainter::paintBackground(painter, _controller.label());
    CanvasPainter::paintNodeLayer(painter, _controller.label());
}
