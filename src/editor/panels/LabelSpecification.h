#pragma once
// The label specifications the host offers in the label settings panel, and how one is applied:
// which list is current, which entry the label follows, and the label's size kind.

#include "delegate/LabelTemplateShapeEntity.h"

#include <QList>

#include <memory>
#include <optional>

class CorvanaController;
class LvImage;

namespace LabelSpecification {

// In the size drop-down's order.
enum class SizeKind { rectangle = 0, circle = 1, custom = 2 };

// The host's circle list for a circular label, else its rectangle list; empty without a host.
QList<LabelTemplateShapeEntity> currentList(const CorvanaController &controller);
QList<LabelTemplateShapeEntity> listOf(const CorvanaController &controller, bool circular);
// The first entry whose id is the label's specification id; none while that id is unset or empty.
std::optional<LabelTemplateShapeEntity> matched(const QList<LabelTemplateShapeEntity> &list,
                                                const std::optional<QString> &id);
SizeKind sizeKind(bool circular, bool matched);
// A web picture of the specification's background address, named after its last part; none for
// an address that is not a web address.
std::shared_ptr<LvImage> backgroundImage(const LabelTemplateShapeEntity &specification);
// The label takes the specification: its id, upright, its colour and picture, then its size (which
// fits the view again). `circular`, when given, sets the shape first without resizing.
void apply(CorvanaController &controller, const LabelTemplateShapeEntity &specification,
           std::optional<bool> circular = std::nullopt);

} // namespace LabelSpecification
