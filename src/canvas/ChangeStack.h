#pragma once
// The undo history: a bounded stack of change groups, and `NodesStack`, whose state is a snapshot of
// the whole document (the JSON text of every node) handed back to its owner on undo and redo. A step
// whose undo or redo fails stays where it was, so a snapshot that cannot be read back loses nothing.

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

template <typename T>
struct Change
{
    T oldValue;
    std::function<void()> executeAction;
    // Each answers whether it took effect.
    std::function<bool(const T &)> undoAction;
    std::function<bool()> redoAction;

    void execute() const { executeAction(); }
};

template <typename T>
class ChangeStack
{
public:
    using Group = std::vector<Change<T>>;

    virtual ~ChangeStack() = default;

    // The history keeps at most limit + 1 groups.
    int limit = 4;

    void add(Change<T> change)
    {
        change.execute();
        _history.push_back(Group{std::move(change)});
        _redo.clear();
        while (_history.size() > static_cast<std::size_t>(limit + 1))
            _history.pop_front();
    }

    // False when there was nothing to undo or an action failed; the group then stays in the history.
    bool undo()
    {
        if (_history.empty())
            return false;
        // The actions run on a copy, and the group leaves its queue only once they all took effect.
        const std::size_t index = _history.size() - 1;
        const Group group = _history[index];
        for (const Change<T> &change : group) {
            if (!change.undoAction(change.oldValue))
                return false;
        }
        _history.erase(_history.begin() + static_cast<std::ptrdiff_t>(index));
        _redo.push_front(group);
        return true;
    }

    // False when there was nothing to redo or an action failed; the group then stays to be redone.
    bool redo()
    {
        if (_redo.empty())
            return false;
        const Group group = _redo.front();
        for (const Change<T> &change : group) {
            if (!change.redoAction())
                return false;
        }
        _redo.pop_front();
        _history.push_back(group);
        return true;
    }

    bool canUndo() const { return !_history.empty(); }
    bool canRedo() const { return !_redo.empty(); }

    void clearHistory()
    {
        _history.clear();
        _redo.clear();
    }

private:
    std::deque<Group> _history; // oldest first
    std::deque<Group> _redo;    // next to redo first
};

template <typename T>
class NodesStack : public ChangeStack<T>
{
public:
    // Rebuilds the owner from a state; false when it could not, and the owner kept what it had.
    using Callback = std::function<bool(const T &)>;

    NodesStack(T initialState, Callback onUndo, Callback onRedo)
        : _state(std::move(initialState)), _onUndo(std::move(onUndo)), _onRedo(std::move(onRedo))
    {
    }

    const T &state() const { return _state; }

    // The owner's state changed by itself, not by an edit (a picture that arrived after its node
    // was recorded): the current state follows it without a step.
    void settle(T state) { _state = std::move(state); }

    // Records a state the owner already shows, so neither callback runs.
    void modify(T newState)
    {
        Change<T> change;
        change.oldValue = _state;
        change.executeAction = [this, newState] { _state = newState; };
        change.undoAction = [this](const T &old) { return restore(old, _onUndo); };
        change.redoAction = [this, newState] { return restore(newState, _onRedo); };
        this->add(std::move(change));
    }

private:
    bool restore(const T &state, const Callback &callback)
    {
        T previous = std::exchange(_state, state);
        if (!callback || callback(state))
            return true;
        _state = std::move(previous);
        return false;
    }

    T _state;
    Callback _onUndo;
    Callback _onRedo;
};
