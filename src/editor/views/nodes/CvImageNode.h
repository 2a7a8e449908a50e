#pragma once
// The editor's picture element: the engine's image node read by the editor's rules and copied for
// paste.

#include "node/ImageNode.h"

class CvImageNode : public ImageNode
{
    Q_OBJECT

public:
    explicit CvImageNode(const ImageNode::Options &options) : ImageNode(options) {}

    // The picture keys the editor shares with its material element; throws LabelJsonError.
    static ImageNode::Options readPictureOptions(const Json &record);
    static std::shared_ptr<CvImageNode> fromJson(const Json &record);

    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;
};
