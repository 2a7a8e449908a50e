#pragma once
// The link through which every node of one label reaches the label's controller. The view that
// shows a label builds its nodes under it (LabelCanvasNode::build); a node keeps only a weak
// reference to the controller, so a node that outlives its label simply finds none.

#include "state/LabelCanvasController.h"

#include <QPointer>

class LabelInherited
{
public:
    explicit LabelInherited(LabelCanvasController *controller) : _controller(controller) {}

    LabelCanvasController *controller() const { return _controller.data(); }

private:
    QPointer<LabelCanvasController> _controller;
};
