#include "CvTextNode.h"

#include "utils/CvNodeLabel.h"
#include "CvTextRecord.h"
#include "LabelLocalizationsDelegate.h"

CvTextNode::CvTextNode(const Options &options) : LvTextNode(options) {}

std::shared_ptr<CvTextNode> CvTextNode::formJson(const Json &record)
{
    Options options = CvTextRecord::readOptions(
        record, {.permissions = CvNodeJson::Permissions::Required, .reverseRequired = true, .defaultFontSize = 20.0});
    options.text = CvNodeJson::requiredString(record, "text");
    return std::make_shared<CvTextNode>(options);
}

CanvasNodePtr CvTextNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    Options options = copiedOptions(controller, key);
    CvNodeLabel::makeCopyOptions(options.node, controller.nodes(), *this, vlTr(QStringLiteral("new_text")));
    return std::make_shared<CvTextNode>(options);
}
