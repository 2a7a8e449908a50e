#pragma once
// The editor's library element (a material or a symbol): the engine's material node read by the
// editor's rules and copied for paste. The picture effect, the cropped and processed pictures and
// the source file are not read or copied: a library picture is shown as the library gives it.

#include "node/LvMaterialNode.h"

class CvMaterialNode : public LvMaterialNode
{
    Q_OBJECT

public:
    CvMaterialNode(const ImageNode::Options &options, Place place, NodeCode code = NodeCode::Material)
        : LvMaterialNode(options, std::move(place), code)
    {
    }

    static std::shared_ptr<CvMaterialNode> fromJson(const Json &record);
    // The name of an element without one: "Symbol" or "Material" by its kind, in the current language.
    QString defLabel() const;

    CanvasNodePtr copy(const LabelCanvasController &controller, const QString &key) const override;
};
