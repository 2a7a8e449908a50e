/*
 * Reads picture elements from stored records and duplicates them for paste. Reading has two
 * layers: `readPictureOptions` takes the keys shared with another element kind, and `fromJson`
 * adds the effect, clip and binary path keys on top. Optional keys fall back to defaults set here,
 * while the content and the ratio flag have to be present.
 */
#include "CvImageNode.h"

#include "CvNodeJson.h"
#include "utils/CvNodeLabel.h"
#include "LabelLocalizationsDelegate.h"

ImageNode::Options CvImageNode::readPictureOptions(const Json &record)
{
    Options options;
    options.node = CvNodeJson::nodeOptions(record);
    options.fill = LabelJsonUtil::readEnumKey<ImageFill>(record, "fill").value_or(ImageFill::Full);
    options.type = LabelJsonUtil::readEnumKey<NodeImageType>(record, "type").value_or(NodeImageType::Binary);
    options.content = CvNodeJson::requiredString(record, "content");
    options.ratioBox = CvNodeJson::requiredBool(record, "ratio_box");
    // Assigned only when the record holds a colour; otherwise the default that `Options` starts
    // with stays in place.
    if (LabelJsonUtil::readInteger(record, "background_color"))
        options.backgroundColor = LabelJsonUtil::readColor(record, "background_color");
    options.networkContent = LabelJsonUtil::readString(record, "network_content");
    return options;
}

std::shared_ptr<CvImageNode> CvImageNode::fromJson(const Json &record)
{
    Options options = readPictureOptions(record);
    // Without stored effect keys the picture is black and white with an effect value of 201 in a
    // range of 0 to 255. The three numbers are read independently and not checked against each
    // other here.
    options.effectType = LabelJsonUtil::readEnumKey<NodeImageEffectType>(record, "effect_type")
                             .value_or(NodeImageEffectType::BlackAndWhite);
    options.clipContent = LabelJsonUtil::readString(record, "clip_content");
    options.effectContent = LabelJsonUtil::readString(record, "effect_content");
    options.effectValue = LabelJsonUtil::readDouble(record, "effect_value").value_or(201.0);
    options.minEffectValue = LabelJsonUtil::readDouble(record, "min_effect_value").value_or(0.0);
    options.maxEffectValue = LabelJsonUtil::readDouble(record, "max_effect_value").value_or(255.0);
    options.binaryPath = LabelJsonUtil::readString(record, "binary_path");
    return std::make_shared<CvImageNode>(options);
}

CanvasNodePtr CvImageNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    // `this->` is needed because the local `label` already hides the method of that name inside
    // its own initializer.
    const QString label = CvNodeLabel::copyLabel(controller.nodes(), code(), this->label(), vlTr(QStringLiteral("new_image")));
    // Designated initializers must follow the declaration order of the fields in `Options`, so a
    // new field has to be inserted at its matching place. A field left out silently takes its
    // default in the copy.
    return std::make_shared<CvImageNode>(Options{
        .node = CvNodeJson::copiedNodeOptions(*this, controller, key, label),
        .type = type(),
        .content = content(),
        .fill = fill(),
        .templateSize = templateSize(),
        .networkContent = networkContent(),
        .effectType = effectType(),
        .effectValue = effectValue(),
        .maxEffectValue = maxEffectValue(),
        .minEffectValue = minEffectValue(),
        .backgroundColor = backgroundColor(),
        .binaryPath = binaryPath(),
        .ratioBox = ratioBox(),
        .clipContent = clipContent(),
        .effectContent = effectContent(),
    });
}
