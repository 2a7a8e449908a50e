#pragma once
// The base of every property panel: the frame (an optional title row over the rows, scrolling
// together), the rows made once by buildChildren, refreshChildren on every build, and the three
// ways a panel writes into the selected elements of its kind:
// - applyLive: a value being set (a number box's step or applied text): every element takes it and
//   repaints; no undo entry.
// - applyCommit: the user left the field: one undo entry, unless nothing changed since the last.
// - applyChoice: a button, a drop-down item, a line type: every element takes it, repaints, and one
//   undo entry is taken at once, also when the choice equals the value already set.
// numberBox() wires a number row to one field of the elements with the live and commit modes.

#include "EditNumberBox.h"
#include "EditPanelFrame.h"
#include "components/LabelComponent.h"
#include "state/CorvanaController.h"

#include <QVBoxLayout>

#include <functional>

template<class A, class N>
class EditBaseView : public LabelComponent<A, N>
{
public:
    explicit EditBaseView(QWidget *parent = nullptr)
        : LabelComponent<A, N>(parent)
        , _frame(new EditPanelFrame(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(_frame);
    }

    static BWTextStyle labelStyle() { return EditPanelFrame::labelStyle(); }
    static BWTextStyle contentStyle() { return EditPanelFrame::contentStyle(); }
    static BWTextStyle unitStyle() { return EditPanelFrame::unitStyle(); }

    EditPanelFrame *frame() const { return _frame; }

protected:
    bool rebuildsOnChange() const override { return true; }
    // The title row's text; none: no title row. Asked on every build.
    virtual std::optional<QString> title() const { return std::nullopt; }
    // Around the rows.
    virtual QMargins padding() const { return {24, 18, 24, 18}; }
    // Once, at the first build: adds the panel's rows, top to bottom.
    virtual void buildChildren(QVBoxLayout &rows) = 0;
    // On every build: shows the values of infoNode() (which may be null: nothing of the panel's
    // kind is selected) in the rows, never recreating them.
    virtual void refreshChildren() = 0;

    void bBuild() override
    {
        if (!_childrenBuilt) {
            _childrenBuilt = true;
            buildChildren(_frame->rows());
        }
        _frame->setTitle(title());
        _frame->setPadding(padding());
        refreshChildren();
    }

    // A title of the shown element's name, else of `unnamed` for it; empty with nothing shown.
    QString nodeTitle(const std::function<QString(const N &)> &unnamed) const
    {
        const std::shared_ptr<N> shown = this->infoNode();
        if (!shown)
            return QString();
        return shown->label().value_or(unnamed(*shown));
    }

    void applyLive(const std::function<void(N &)> &write)
    {
        writeAll(write, {.addChange = false, .addChangeForce = false});
    }
    void applyCommit()
    {
        // Nothing of the panel's is left to commit once its elements are gone or deselected.
        const auto &nodes = this->nodes();
        if (this->answeredAdapter() && nodes && !nodes->isEmpty())
            this->controller().addChangeStack(false);
    }
    void applyChoice(const std::function<void(N &)> &write) { writeAll(write, {}); }

    // A number field's live callback over one field of the elements: a value is written into
    // every element live, an emptied field writes nothing.
    template<class T>
    std::function<void(std::optional<T>)> liveNumber(std::function<void(N &, T)> set)
    {
        return [this, set](std::optional<T> value) {
            if (value)
                applyLive([&](N &node) { set(node, *value); });
        };
    }
    // A number field's focus-loss callback: a value commits; an emptied field gets the shown
    // element's value back, written into every selected element live (no undo entry).
    template<class T>
    std::function<std::optional<T>(std::optional<T>)> commitOrRestore(std::function<T(const N &)> get,
                                                                      std::function<void(N &, T)> set)
    {
        return [this, get, set](std::optional<T> value) -> std::optional<T> {
            if (value) {
                applyCommit();
                return std::nullopt;
            }
            const std::shared_ptr<N> shown = this->infoNode();
            if (!shown)
                return std::nullopt;
            const T current = get(*shown);
            applyLive([&](N &node) { set(node, current); });
            return current;
        };
    }

    // A number row over one field of the elements: a step or an applied value writes live; leaving
    // the box commits, and leaving it emptied writes the shown element's value back into every
    // selected element (no undo entry) and shows it again. Refresh it with
    // `box->setValue(get(*infoNode()))`.
    template<class T>
    EditNumberBox<T> *numberBox(const QString &caption, std::function<T(const N &)> get,
                                std::function<void(N &, T)> set, typename EditNumberBox<T>::Options options = {})
    {
        options.onChange = liveNumber<T>(set);
        return new EditNumberBox<T>(caption, commitOrRestore<T>(get, set), std::nullopt, std::move(options), this);
    }

private:
    void writeAll(const std::function<void(N &)> &write, CvSelectUpdate update)
    {
        CvBaseAdapter *adapter = this->answeredAdapter();
        const auto &nodes = this->nodes();
        // Only elements still in the label and selected are written, repainted and recorded: the
        // adapter's own list may still hold what a command deleted or replaced since the build.
        if (!adapter || !nodes || nodes->isEmpty())
            return;
        // The write repaints and republishes, which rebuilds this panel: hold the list it walks.
        const QList<std::shared_ptr<N>> targets = *nodes;
        QList<LabelNodePtr> written;
        for (const std::shared_ptr<N> &node : targets) {
            write(*node);
            // N may be a facet that several element classes share.
            if (LabelNodePtr element = std::dynamic_pointer_cast<LabelCanvasNode>(node))
                written.append(std::move(element));
        }
        adapter->setNodes(std::move(written));
        adapter->updateSelectNode(this->controller(), update);
    }

    EditPanelFrame *_frame;
    bool _childrenBuilt = false;
};
