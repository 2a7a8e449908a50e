/*
 * Picks labels for new and copied nodes by gathering the labels already borne by nodes of the same
 * kind and numbering past them. A copy's label is composed first and then goes through the same
 * numbering.
 */
#include "CvNodeLabel.h"

#include "LabelLocalizationsDelegate.h"

#include <QSet>

namespace CvNodeLabel {

QString defNodeLabel(const QList<CanvasNodePtr> &nodes, NodeCode code, const QString &base)
{
    constexpr int lastNumber = 9999;
    QSet<QString> taken;
    for (const CanvasNodePtr &node : nodes) {
        const auto *labelNode = dynamic_cast<const LabelCanvasNode *>(node.get());
        if (labelNode && labelNode->code() == code && labelNode->label())
            taken.insert(*labelNode->label());
    }
    if (!taken.contains(base))
        return base;
    // With "Text" and "Text1" taken the result is "Text2". The loop stops at 9998 because 9999 is
    // returned below whether or not it is taken, so uniqueness ends there.
    for (int number = 1; number < lastNumber; ++number) {
        const QString candidate = base + QString::number(number);
        if (!taken.contains(candidate))
            return candidate;
    }
    return base + QString::number(lastNumber);
}

QString copyLabel(const QList<CanvasNodePtr> &nodes, NodeCode code, const std::optional<QString> &label,
                  const QString &unlabelled, const QString &separator)
{
    // A label that is set but empty is kept; just an absent one falls back to the unlabelled text.
    return defNodeLabel(nodes, code, label.value_or(unlabelled) + separator + vlTr(QStringLiteral("node_replica")));
}

void makeCopyOptions(LabelCanvasNode::Options &options, const QList<CanvasNodePtr> &nodes,
                     const LabelCanvasNode &source, const QString &unlabelled)
{
    options.refkey.reset();
    options.canvas.label = copyLabel(nodes, source.code(), source.label(), unlabelled);
}

} // namespace CvNodeLabel
