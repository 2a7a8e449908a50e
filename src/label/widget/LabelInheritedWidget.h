#pragma once
// The widget that hosts one label's canvas view: the nodes below it reach the label controller
// through its LabelInherited link, and when it goes away it disposes the controller (the tick ends,
// then the nodes and the history are released).

#include "view/LabelCanvasHost.h"

#include <QWidget>

class LabelInheritedWidget : public QWidget
{
    Q_OBJECT

public:
    // Takes `canvasView` as its only child, filling it.
    LabelInheritedWidget(LabelCanvasController &controller, QWidget *canvasView, QWidget *parent = nullptr);

    const LabelInherited &inherited() const { return _host.inherited(); }
    LabelCanvasController *controller() const { return _host.controller(); }

private:
    LabelCanvasHost _host;
};
