#pragma once
// The base of every bar and panel of the editor: a widget whose children are made once and whose
// every build looks the editor context up again, takes the adapter of the current selection and
// its elements, and writes their current values into those children. Builds never recreate a
// child, and a field holding the keyboard focus keeps the text the user is typing.

#include "adapters/CvBaseAdapter.h"
#include "node/LabelCanvasNode.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class CorvanaController;
struct CorvanaTheme;

class LabelComponentBase : public QWidget
{
    Q_OBJECT

public:
    explicit LabelComponentBase(QWidget *parent = nullptr);

    // Looks the editor context up again (as a dependent when the class rebuilds on every change),
    // takes the controller's current adapter and its elements, then calls bBuild(). Components run
    // it themselves on their first show and, when their class rebuilds on every change, on every
    // republication of the context while they are visible (a hidden one builds when it shows
    // again). A parent's bBuild calls build() on its children that do not rebuild by themselves.
    void build();

    // Valid from the first build on.
    CorvanaController &controller() const;
    const CorvanaTheme &theme() const;
    // The node with `key` while it is in the label and selected; else null.
    CanvasNodePtr selectedNode(const QString &key) const;

protected:
    // The class's fixed answer: true rebuilds on every controller change, false only when the
    // parent rebuilds the component.
    virtual bool rebuildsOnChange() const = 0;
    // Writes the current values into the widgets.
    virtual void bBuild() = 0;
    // The controller's answer at the last build, whatever its type; null when it had none.
    CvBaseAdapter *answeredAdapter() const { return _answered; }
    // How many builds have run; 0 before the first.
    quint64 buildCount() const { return _buildCount; }
    // Builds now when shown, else at the next show.
    void buildWhenShown();

    void showEvent(QShowEvent *event) override;

private:
    CorvanaController *_controller = nullptr;
    QPointer<CvBaseAdapter> _answered;
    quint64 _buildCount = 0;
    bool _stale = true;
};

// A component typed for adapter A and element kind N: adapter() is the answer when it is an A,
// nodes() the answer's elements when all are N (the two tests are independent).
template<class A = CvBaseAdapter, class N = LabelCanvasNode>
class LabelComponent : public LabelComponentBase
{
public:
    using LabelComponentBase::LabelComponentBase;

    A *adapter() const { return dynamic_cast<A *>(answeredAdapter()); }
    // The answer's elements when all are N, taken by key once per build and looked up again in
    // the label on every call: an undo or redo since the build replaced the node objects by equal
    // ones, and a node deleted or deselected since is no longer the panel's to write to.
    const std::optional<QList<std::shared_ptr<N>>> &nodes() const
    {
        if (_nodesBuild != buildCount()) {
            CvBaseAdapter *answered = answeredAdapter();
            _keys.reset();
            if (answered && answered->template nodesAs<N>()) {
                _keys.emplace();
                for (const LabelNodePtr &node : *answered->nodes())
                    _keys->append(node->key());
            }
            _nodesBuild = buildCount();
        }
        _nodes.reset();
        if (_keys) {
            _nodes.emplace();
            for (const QString &key : std::as_const(*_keys))
                if (std::shared_ptr<N> live = std::dynamic_pointer_cast<N>(selectedNode(key)))
                    _nodes->append(std::move(live));
        }
        return _nodes;
    }
    // The front-most selected element of the kind (the last in drawing order), or null.
    std::shared_ptr<N> infoNode() const
    {
        const auto &list = nodes();
        return list && !list->isEmpty() ? list->back() : nullptr;
    }

private:
    // The last call's answer, kept so that a reference to it can be handed out.
    mutable std::optional<QList<std::shared_ptr<N>>> _nodes;
    mutable std::optional<QStringList> _keys;
    mutable quint64 _nodesBuild = 0;
};
