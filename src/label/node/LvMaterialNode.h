#pragma once
// A symbol from the application's symbol library, shown as an image node; it remembers where in
// the library it came from. Stored under the code "material" or "symbol".

#include "ImageNode.h"

class LvMaterialNode : public ImageNode
{
    Q_OBJECT

public:
    struct Place
    {
        QString groupName;
        int groupIndex = 0;
        int index = 0;
    };

    LvMaterialNode(const ImageNode::Options &options, Place place, NodeCode code = NodeCode::Material);

    static std::shared_ptr<LvMaterialNode> fromJson(const Json &record);

    const Place &place() const { return _place; }
    Json toJson() const override;

private:
    Place _place;
};
