#pragma once
// The model side of the view that hosts one label's canvas: it provides the LabelInherited link to
// the nodes it builds and, when it goes away, disposes the label controller (the tick ends, then the
// nodes and the history are released).

#include "LabelInherited.h"

#include <QFuture>

class LabelCanvasNode;

class LabelCanvasHost
{
public:
    explicit LabelCanvasHost(LabelCanvasController &controller);
    ~LabelCanvasHost();
    LabelCanvasHost(const LabelCanvasHost &) = delete;
    LabelCanvasHost &operator=(const LabelCanvasHost &) = delete;

    const LabelInherited &inherited() const { return _inherited; }
    LabelCanvasController *controller() const { return _inherited.controller(); }

    // Builds a node of this label (before painting it).
    QFuture<void> build(LabelCanvasNode &node) const;

private:
    LabelInherited _inherited;
};
