/*
 * Wraps the canvas view and ties the controller's disposal to this widget: `_host`, a member, is
 * destroyed before QWidget deletes the child view.
 */
#include "LabelInheritedWidget.h"

#include <QVBoxLayout>

LabelInheritedWidget::LabelInheritedWidget(LabelCanvasController &controller, QWidget *canvasView, QWidget *parent)
    : QWidget(parent), _host(controller)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(canvasView);
    setFocusProxy(canvasView);
}
