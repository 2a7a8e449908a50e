#include "CvTextNode.h"

#include "utils/CvNodeLabel.h"
#include "CvSideHandles.h"
#include "CvTextRecord.h"
#include "LabelLocalizationsDelegate.h"
#include "font/FontRegistry.h"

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

std::optional<QString> CvTextNode::fontFamily() const
{
    const std::optional<QString> family = LvTextNode::fontFamily();
    if (family && !family->isEmpty())
        return family;
    return FontRegistry::defaultFamily();
}

std::optional<NodeDesktopDragDecoration> CvTextNode::buttonDecoration() const
{
    return CvSideHandles::decoration();
}
