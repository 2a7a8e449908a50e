#pragma once
// The placeholder for a stored node whose code has no node kind: 50 x 50, showing "unknown". It
// keeps only the key of the record it stands for and is written back with the code "unknown".

#include "LabelCanvasNode.h"

class UnknownNode : public LabelCanvasNode
{
    Q_OBJECT

public:
    explicit UnknownNode(const Options &options);

    // A new placeholder with the label node's defaults and the record's id as its key (a new key
    // when the record has no text id); nothing else of the record is read.
    static std::shared_ptr<UnknownNode> fromJson(const Json &record);

    NodeCode code() const override { return NodeCode::Unknown; }
    QSizeF bundleSize() const override { return {50, 50}; }
    Json toJson() const override { return basicJson(); }
    void paint(QPainter &painter) const override;
};
