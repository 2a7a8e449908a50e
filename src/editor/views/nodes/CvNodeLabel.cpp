#include "CvNodeLabel.h"

#include "LabelLocalizationsDelegate.h"
#include "node/LabelCanvasNode.h"

#include <QSet>

namespace CvNodeLabel {

QString defNodeLabel(const LabelCanvasController &controller, NodeCode code, const QString &base)
{
    QSet<QString> taken;
    for (const CanvasNodePtr &node : controller.nodes()) {
        const auto *element = dynamic_cast<const LabelCanvasNode *>(node.get());
        if (element && element->code() == code && element->label())
            taken.insert(*element->label());
    }
    if (!taken.contains(base))
        return base;
    constexpr int lastNumber = 9999;
    for (int i = 1; i < lastNumber; ++i) {
        QString candidate = base + QString::number(i);
        if (!taken.contains(candidate))
            return candidate;
    }
    return base + QString::number(lastNumber);
}

QString copyLabel(const LabelCanvasController &controller, NodeCode code, const std::optional<QString> &label,
                  const QString &unlabelled, const QString &separator)
{
    return defNodeLabel(controller, code, label.value_or(unlabelled) + separator + vlTr(QStringLiteral("node_replica")));
}

} // namespace CvNodeLabel
