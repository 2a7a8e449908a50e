/*
 * Gives each node it builds the same weak controller link, and disposes the controller when the
 * host is destroyed.
 */
#include "LabelCanvasHost.h"

#include "node/LabelCanvasNode.h"
#include "state/LabelCanvasController.h"

LabelCanvasHost::LabelCanvasHost(LabelCanvasController &controller) : _inherited(&controller) {}

LabelCanvasHost::~LabelCanvasHost()
{
    // Null when the controller was destroyed first; nothing is left to dispose then.
    if (LabelCanvasController *controller = _inherited.controller())
        controller->dispose();
}

QFuture<void> LabelCanvasHost::build(LabelCanvasNode &node) const
{
    return node.build(_inherited);
}
