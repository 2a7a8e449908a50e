#pragma once
// The editor's straight line: the engine's line node read by the editor's rules and copied for
// paste. Its size is read from "size"; the stored "width" and "height" are not read back.

#include "node/LineNode.h"

class CvLineNode : public LineNode
{
    Q_OBJECT

public:
    // A new line is 10 units high unless told otherwise.
    struct Options : LineNode::Options
    {
        Options() { height = 10.0; }
    };

    explicit CvLineNode(const LineNode::Options &options) : LineNode(options) {}

    static std::shared_ptr<CvLineNode> fromJson(const Json &record);
    // The name of a line without one: "Shape-Line" in the current language.
    static QString defLabel();

    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;
};
