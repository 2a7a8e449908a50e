/*
 * Ties a label to the specifications the host offers. The link is the entry's id: apply writes it
 * into the controller with the entry's colour, picture and size, and matched finds the entry again
 * by that id in the list currentList picks by the label's shape. An entry from the other shape's
 * list therefore needs its shape passed to apply, or the next lookup goes through the wrong list.
 */
#include "LabelSpecification.h"

#include "delegate/CorvanaButtonDelegate.h"
#include "image/LvImage.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

namespace LabelSpecification {

QList<LabelTemplateShapeEntity> listOf(const CorvanaController &controller, bool circular)
{
    CorvanaButtonDelegate *host = controller.buttonDelegate();
    if (!host)
        return {};
    return circular ? host->roundSpecifications() : host->rectangleSpecifications();
}

QList<LabelTemplateShapeEntity> currentList(const CorvanaController &controller)
{
    return listOf(controller, controller.circular());
}

std::optional<LabelTemplateShapeEntity> matched(const QList<LabelTemplateShapeEntity> &list,
                                                const std::optional<QString> &id)
{
    if (!id || id->isEmpty())
        return std::nullopt;
    return CvUtils::firstWhereOrNull(list, [&id](const LabelTemplateShapeEntity &entry) { return entry.id == *id; });
}

SizeKind sizeKind(bool circular, bool matched)
{
    // No match outranks the shape: a circular label without an entry is custom, not circle.
    if (!matched)
        return SizeKind::custom;
    return circular ? SizeKind::circle : SizeKind::rectangle;
}

std::shared_ptr<LvImage> backgroundImage(const LabelTemplateShapeEntity &specification)
{
    const QString &address = specification.background;
    if (!CvUtils::isUrl(address))
        return nullptr;
    const QString name = address.mid(address.lastIndexOf(QLatin1Char('/')) + 1);
    return LvImage::create(address, name, address, LvImageType::Network);
}

void apply(CorvanaController &controller, const LabelTemplateShapeEntity &specification, std::optional<bool> circular)
{
    // An unset value keeps the present shape, while false is a choice of its own and sets the
    // rectangle.
    if (circular)
        controller.setCircular(*circular);
    controller.setTemplateShapeId(specification.id);
    // Set directly: the specification's own width and height follow, so nothing is swapped.
    controller.setQuarterTurns(0);
    controller.setBackgroundColor(specification.backgroundColor);
    controller.setBackgroundImage(backgroundImage(specification));
    controller.updateTemplate(TemplateUpdate{.size = QSizeF(specification.width, specification.height)});
}

} // namespace LabelSpecification
