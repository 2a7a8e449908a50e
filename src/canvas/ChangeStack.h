#pragma once
// The undo history: a bounded stack of change groups, and `NodesStack`, whose state is a snapshot of
// the whole document (the JSON text of every node) handed back to its owner on undo and redo.

#include <deque>
#include <functional>
#include <utility>
#include <vector>

template <typename T>
struct Change
{
    T oldValue;
    std::function<void()> executeAction;
    std::function<void(const T &)> undoAction;
    std::function<void()> redoAction;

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

    void undo()
    {
        if (_history.empty())
            return;
        Group group = std::move(_history.back());
        _history.pop_back();
        for (const Change<T> &change : group)
            change.undoAction(change.oldValue);
        _redo.push_front(std::move(group));
    }

    void redo()
    {
        if (_redo.empty())
            return;
        Group group = std::move(_redo.front());
        _redo.pop_front();
        for (const Change<T> &change : group)
            change.redoAction();
        _history.push_back(std::move(group));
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
    using Callback = std::function<void(const T &)>;

    NodesStack(T initialState, Callback onUndo, Callback onRedo)
        : _state(std::move(initialState)), _onUndo(std::move(onUndo)), _onRedo(std::move(onRedo))
    {
    }

    const T &state() const { return _state; }

    // Records a state the owner already shows, so neither callback runs.
    void modify(T newState)
    {
        Change<T> change;
        change.oldValue = _state;
        change.executeAction = [this, newState] { _state = newState; };
        change.undoAction = [this](const T &old) { _undo(old); };
        change.redoAction = [this, newState] { _redo(newState); };
        this->add(std::move(change));
    }

private:
    void _undo(const T &state)
    {
        _state = state;
        if (_onUndo)
            _onUndo(state);
    }

    void _redo(const T &state)
    {
        _state = state;
        if (_onRedo)
            _onRedo(state);
    }

    T _state;
    Callback _onUndo;
    Callback _onRedo;
};
