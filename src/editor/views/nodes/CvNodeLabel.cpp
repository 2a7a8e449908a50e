/*
 * Builds labels for copied nodes and numbers them until they are unique within one kind.
 * makeCopyOptions calls copyLabel, which hands its base to defNodeLabel.
 */
#include "CvNodeLabel.h"

#include "LabelLocalizationsDelegate.h"

#include <QSet>

namespace CvNodeLabel {

QString defNodeLabel(const InfiniteCanvasController &controller, NodeCode code, const QString &base)
{
    // With "A" and "A1" taken, base "A" gives "A2". Nodes of another code or without a label take
    // up no name.
    QSet<QString> taken;
    for (const CanvasNodePtr &node : controller.nodes()) {
        const auto *labelNode = dynamic_cast<const LabelCanvasNode *>(node.get());
        if (labelNode && labelNode->code() == code && labelNode->label())
            taken.insert(*labelNode->label());
    }
    if (!taken.contains(base))
        return base;
    constexpr int lastNumber = 9999;
    for (int i = 1; i < lastNumber; ++i) {
        const QString candidate = base + QString::number(i);
        if (!taken.contains(candidate))
            return candidate;
    }
    return base + QString::number(lastNumber);
}

QString copyLabel(const InfiniteCanvasController &controller, const LabelCanvasNode &source, const QString &fallback,
                  QChar joiner)
{
    // The fallback replaces only an unset label. If "node_replica" reads "copy", "A" becomes
    // "A-copy", and copying that gives "A-copy-copy".
    const QString base = source.label().value_or(fallback) + joiner + vlTr(QStringLiteral("node_replica"));
    return defNodeLabel(controller, source.code(), base);
}

void makeCopyOptions(LabelCanvasNode::Options &options, const InfiniteCanvasController &controller,
                     const LabelCanvasNode &source, const QString &fallback, QChar joiner)
{
    // The key and offset in `options` are left alone, so the caller must set them for the copy.
    options.refkey.reset();
    options.canvas.label = copyLabel(controller, source, fallback, joiner);
}

} // namespace CvNodeLabel
