#pragma once
// The editor's handling of one element kind: the elements of the kind the panels edit, how the
// panels push their edits to the canvas, and the creation of a new element of the kind where the
// user pressed, which the host may take over. The host's custom-node builder is told which kind's
// adapter asks for an element.

#include "LabelEnums.h"
#include "delegate/WillNewNodeInfo.h"
#include "node/LabelCanvasNode.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

class CorvanaController;
class CorvanaNodeDelegate;

// How the panels' edits reach the canvas: a live edit repaints only (no addChange); a commit takes
// an undo entry unless nothing changed since the last one (no addChangeForce); a discrete choice
// repaints and takes an entry at once (the defaults).
struct CvSelectUpdate
{
    bool addChange = true;
    bool addChangeForce = true;
};

class QWidget;

class CvBaseAdapter : public QObject
{
    Q_OBJECT

public:
    // Answers, later, an element to insert in place of the adapter's own, or none.
    using CustomNodeBuilder = std::function<QFuture<LabelNodePtr>(CvBaseAdapter &adapter, CorvanaController &controller,
                                                                  QPointF position, const WillNewNodeInfo &info)>;

    // An empty builder never supplies an element: the adapter always makes its own.
    CvBaseAdapter(NodeCode code, CustomNodeBuilder builder, QObject *parent = nullptr);

    // The node delegate's builder, for adapters over that host.
    static CustomNodeBuilder builderOf(CorvanaNodeDelegate &delegate);

    NodeCode code() const { return _code; }

    // The elements the panels edit; none when the adapter has none.
    const std::optional<QList<LabelNodePtr>> &nodes() const { return _nodes; }
    // The same elements as kind N; none when there are none or one is not an N.
    template <class N>
    std::optional<QList<std::shared_ptr<N>>> nodesAs() const
    {
        if (!_nodes)
            return std::nullopt;
        QList<std::shared_ptr<N>> typed;
        for (const LabelNodePtr &node : *_nodes) {
            std::shared_ptr<N> cast = std::dynamic_pointer_cast<N>(node);
            if (!cast)
                return std::nullopt;
            typed.append(std::move(cast));
        }
        return typed;
    }
    void setNodes(std::optional<QList<LabelNodePtr>> nodes) { _nodes = std::move(nodes); }

    // Repaints the current elements after the panel wrote into them, and takes an undo entry as
    // `update` says. Nothing at all without current elements.
    void updateSelectNode(CorvanaController &controller, CvSelectUpdate update = {});

    // Makes a new element at the pointer's last position: the host's, else the adapter's own; adds
    // it on top, selects it alone and makes it the current element. Answers the element, or none
    // (then nothing changes). The answer never comes once the controller or the adapter is gone.
    QFuture<LabelNodePtr> addNode(CorvanaController &controller, const WillNewNodeInfo &info);

    // The kind's property panel, made once per editor view by the view's property column.
    virtual QWidget *createPanel(QWidget *parent) = 0;

    // The kind's own new element at `position` (canvas units) with the kind's defaults, or none.
    virtual QFuture<LabelNodePtr> createNode(CorvanaController &controller, const WillNewNodeInfo &info,
                                             QPointF position) = 0;

protected:
    static QFuture<LabelNodePtr> answer(LabelNodePtr node);

private:
    NodeCode _code;
    CustomNodeBuilder _builder;
    std::optional<QList<LabelNodePtr>> _nodes;
};

using CvAdapterPtr = std::shared_ptr<CvBaseAdapter>;
