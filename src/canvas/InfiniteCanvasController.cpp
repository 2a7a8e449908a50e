/*
 * Keeps the canvas's nodes in depth order, its selection, its view transform and its undo history.
 * A node's change signal marks its key as touched; a step then writes afresh only the nodes that
 * may differ from the last recorded state, shares the other records, and makes the result the new
 * baseline. Undo and redo run the other way: the stack hands back a whole snapshot, and the nodes
 * are rebuilt from it before the baseline moves. Fields that a build delivers late are folded into
 * the current state without a step. Signals and new steps stop once the controller is disposed.
 */
#include "InfiniteCanvasController.h"

#include "DadodozUtils.h"
#include "ResizeMouseCursor.h"

#include <QDebug>
#include <QFutureWatcher>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

namespace {

// The same node object, also after another took its address.
bool sameNode(const std::weak_ptr<InfiniteCanvasNode> &a, const std::weak_ptr<InfiniteCanvasNode> &b)
{
    // Compares the owners, which works on expired pointers too. A weak pointer keeps its control
    // block alive, so a dead node's entry cannot match a newer node.
    return !a.owner_before(b) && !b.owner_before(a);
}

} // namespace

InfiniteCanvasController::InfiniteCanvasController(bool circular, QSizeF labelSizeMm, QObject *parent)
    : QObject(parent), _circular(circular), _labelSize(labelSizeMm * defaultUnitScale)
{
    // Creates the stack that dispose, undo and each recorded step use without a null check.
    initNodesStack();
    ResizeMouseCursor::initLoadResizesCursor();
}

InfiniteCanvasController::~InfiniteCanvasController()
{
    dispose();
}

void InfiniteCanvasController::dispose()
{
    // The destructor calls this too, so an earlier explicit call leaves it nothing to do.
    if (_disposed)
        return;
    // Set before the nodes go: whatever their disposal sets off finds the canvas closed, so
    // nothing is emitted or recorded.
    _disposed = true;
    for (const CanvasNodePtr &node : std::as_const(_nodes)) {
        unsubscribe(node);
        node->dispose();
    }
    _nodes.clear();
    _nodesStack->clearHistory();
    _recorded.clear();
    _touched.clear();
}

void InfiniteCanvasController::notifyListeners()
{
    if (!_disposed)
        emit changed();
}

void InfiniteCanvasController::setScale(double scale)
{
    // This value is kept apart from the view transform; getScale measures the transform and does
    // not read it.
    if (_scale == scale)
        return;
    _scale = scale;
    notifyListeners();
}

void InfiniteCanvasController::updateHandleMetrics()
{
    // Sizes are in canvas units, divided by the zoom so that they stay constant on screen. At zoom
    // 2 the handle is 5 units and the tolerance 2.5 + 1 = 3.5, which is 10 and 7 pixels.
    // setTransform does not call this, so the sizes hold the zoom of the last call.
    const double zoom = getScale();
    _handleSize = 10 / zoom;
    _hitTolerance = 10 / zoom / 2 + 2 / zoom;
}

// ---- node list

void InfiniteCanvasController::subscribe(const CanvasNodePtr &node)
{
    // Connected ahead of notifyListeners, so a node's key is already marked when the listeners
    // hear of the change. The unique connection lets editChildren subscribe a node again without
    // doubling its signals.
    connect(node.get(), &InfiniteCanvasNode::changed, this, &InfiniteCanvasController::nodeChanged,
            Qt::UniqueConnection);
    connect(node.get(), &InfiniteCanvasNode::changed, this, &InfiniteCanvasController::notifyListeners,
            Qt::UniqueConnection);
}

void InfiniteCanvasController::unsubscribe(const CanvasNodePtr &node)
{
    disconnect(node.get(), &InfiniteCanvasNode::changed, this, &InfiniteCanvasController::nodeChanged);
    disconnect(node.get(), &InfiniteCanvasNode::changed, this, &InfiniteCanvasController::notifyListeners);
}

void InfiniteCanvasController::nodeChanged()
{
    // Relies on sender(), so it must run as a slot: called directly, it finds no node and marks
    // nothing.
    if (const auto *node = qobject_cast<const InfiniteCanvasNode *>(sender()))
        _touched.insert(node->key());
}

int InfiniteCanvasController::indexOf(const QString &key) const
{
    for (int i = 0; i < _nodes.size(); ++i) {
        if (_nodes[i]->key() == key)
            return i;
    }
    return -1;
}

CanvasNodePtr InfiniteCanvasController::getNode(const QString &key) const
{
    const int index = indexOf(key);
    return index < 0 ? nullptr : _nodes[index];
}

void InfiniteCanvasController::add(CanvasNodePtr node)
{
    // Must come before the append, which moves the pointer away.
    subscribe(node);
    _nodes.append(std::move(node));
    notifyListeners();
    // Recorded with the add itself: a step recorded later would take in whatever the user did
    // meanwhile, or clear the redo side after an undo.
    addChangeStack(true);
}

// The whole batch makes one notification and at most one step. Without a snapshot the new nodes
// have no record yet, so they count as changed and enter the next step.
void InfiniteCanvasController::addAll(const QList<CanvasNodePtr> &nodes, bool snapshot)
{
    for (const CanvasNodePtr &node : nodes) {
        subscribe(node);
        _nodes.append(node);
    }
    notifyListeners();
    if (snapshot)
        addChangeStack(true);
}

void InfiniteCanvasController::editChildren(const QList<CanvasNodePtr> &nodes, bool addChange, bool isForce)
{
    if (nodes.isEmpty())
        return;
    for (const CanvasNodePtr &node : nodes) {
        subscribe(node);
        // Marked by hand, so that an edit the node did not signal is still written afresh and
        // compared.
        _touched.insert(node->key());
    }
    notifyListeners();
    if (addChange)
        addChangeStack(isForce);
}

void InfiniteCanvasController::clear()
{
    // The list is emptied before any node is disposed, so code reached from a disposal finds no
    // half-removed nodes.
    const QList<CanvasNodePtr> removed = std::exchange(_nodes, {});
    for (const CanvasNodePtr &node : removed) {
        unsubscribe(node);
        node->dispose();
    }
    // Reads the keys from the selection, so it has to come before the selection is cleared.
    touchSelection();
    _selected.clear();
    _selectedOrigins.clear();
    notifyListeners();
    addChangeStack(true);
}

void InfiniteCanvasController::deleteSelection()
{
    if (_selected.isEmpty())
        return;
    touchSelection();
    // The selection shrinks while we walk it: walk a copy.
    const QList<QString> keys = _selected.keys();
    for (const QString &key : keys) {
        const int index = indexOf(key);
        if (index < 0)
            continue;
        // The local pointer keeps the node alive until it is unsubscribed and disposed.
        const CanvasNodePtr node = _nodes.takeAt(index);
        unsubscribe(node);
        node->dispose();
        _selectedOrigins.remove(key);
        _selected.remove(key);
    }
    notifyListeners();
    // One step for the whole selection: a single undo brings all the deleted nodes back.
    addChangeStack(true);
}

void InfiniteCanvasController::replaceNodes(const QList<CanvasNodePtr> &nodes)
{
    // The old nodes go first, so a node present in both lists ends up subscribed.
    for (const CanvasNodePtr &node : std::as_const(_nodes))
        unsubscribe(node);
    for (const CanvasNodePtr &node : nodes)
        subscribe(node);
    _nodes = nodes;
}

// ---- depth order

void InfiniteCanvasController::sendBackward()
{
    // Moves one place only, and only for a single selected node. The end of the list is the front,
    // so backward means a lower index; at index 0 nothing moves, though listeners are still told.
    // As in the other depth methods, no step is recorded here.
    if (_selected.size() != 1)
        return;
    const int index = indexOf(_selected.keys().first());
    if (index > 0)
        _nodes.swapItemsAt(index, index - 1);
    notifyListeners();
}

void InfiniteCanvasController::sendForward()
{
    if (_selected.size() != 1)
        return;
    const int index = indexOf(_selected.keys().first());
    if (index >= 0 && index < _nodes.size() - 1)
        _nodes.swapItemsAt(index, index + 1);
    notifyListeners();
}

void InfiniteCanvasController::sendToBack()
{
    // Each node goes in front of the one moved before it, so keys A, B end up as B, A at the back.
    const QList<QString> keys = _selected.keys();
    for (const QString &key : keys) {
        const int index = indexOf(key);
        if (index >= 0)
            _nodes.prepend(_nodes.takeAt(index));
    }
    notifyListeners();
}

void InfiniteCanvasController::bringToFront()
{
    // The moved nodes end in the order keys() gives, the last of them front-most, whatever their
    // depth among themselves was before.
    const QList<QString> keys = _selected.keys();
    for (const QString &key : keys) {
        const int index = indexOf(key);
        if (index >= 0)
            _nodes.append(_nodes.takeAt(index));
    }
    notifyListeners();
}

// ---- transform

void InfiniteCanvasController::setTransform(const QTransform &transform)
{
    // Zooming, panning and resetting all come through here. An unchanged transform emits nothing,
    // and a changed one emits its own signal rather than changed().
    if (_transform == transform)
        return;
    _transform = transform;
    if (!_disposed)
        emit transformChanged();
}

double InfiniteCanvasController::getScale() const
{
    // The lengths of the mapped unit vectors, so a rotation does not alter the result; with
    // unequal axes the larger counts.
    const double x = std::hypot(_transform.m11(), _transform.m12());
    const double y = std::hypot(_transform.m21(), _transform.m22());
    return std::max(x, y);
}

QPointF InfiniteCanvasController::toLocal(QPointF viewportPoint) const
{
    // With scale 2 and offset (10, 0), viewport point (30, 0) maps to canvas point (10, 0).
    return _transform.inverted().map(viewportPoint);
}

QPointF InfiniteCanvasController::getOffset() const
{
    return {_transform.dx(), _transform.dy()};
}

void InfiniteCanvasController::zoom(double factor)
{
    zoomAbout(factor, _lastPointerPosition);
}

void InfiniteCanvasController::zoomAbout(double factor, QPointF viewportPoint)
{
    // A factor that would pass a limit is cut so that the scale lands on that limit: at maxScale,
    // zooming in further becomes a factor of 1.
    const double s = getScale();
    if (s * factor > maxScale)
        factor = maxScale / s;
    else if (s * factor < minScale)
        factor = minScale / s;
    // The current transform, then a scale about the viewport point: the canvas point shown there
    // stays where it is.
    const QTransform aboutPoint = QTransform::fromTranslate(-viewportPoint.x(), -viewportPoint.y())
                                  * QTransform::fromScale(factor, factor)
                                  * QTransform::fromTranslate(viewportPoint.x(), viewportPoint.y());
    setTransform(_transform * aboutPoint);
}

std::optional<double> InfiniteCanvasController::getZoomViewportScale() const
{
    // There is no fit until a viewport size with some area is known.
    if (!_viewportSize || _viewportSize->isEmpty())
        return std::nullopt;
    const double w = _labelSize.width();
    const double h = _labelSize.height();
    // A label of no area has no scale that fits it: any would be infinite or not a number.
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h))
        return std::nullopt;
    const double availableWidth = _viewportSize->width() - 2 * fitMargin;
    const double availableHeight = _viewportSize->height() - 2 * fitMargin;
    // The narrower of the available width and the width that the available height allows. A label
    // of 100 x 50 in 400 x 300 compares 400 with 600 and takes 400, so scale 4; in 400 x 100 it
    // takes 200, so scale 2. A viewport smaller than its two margins gives a negative scale, which
    // zoomReset raises to minScale.
    const double fittedWidth = availableWidth <= availableHeight * w / h ? availableWidth : availableHeight * w / h;
    return fittedWidth / w;
}

void InfiniteCanvasController::zoomReset()
{
    const std::optional<double> fit = getZoomViewportScale();
    if (!fit)
        return;
    const double s = std::clamp(*fit, minScale, maxScale);
    // Half of the space left over goes on each side. When the clamped scale makes the label larger
    // than the space, the remainder is negative and the label overhangs both sides equally.
    const double tx = fitMargin + (_viewportSize->width() - 2 * fitMargin - _labelSize.width() * s) / 2;
    const double ty = fitMargin + (_viewportSize->height() - 2 * fitMargin - _labelSize.height() * s) / 2;
    setTransform(QTransform(s, 0, 0, s, tx, ty));
}

void InfiniteCanvasController::pan(QPointF delta)
{
    // A QTransform product applies its left factor first, so the delta is in canvas units: at
    // scale 2, a pan of 5 moves the view by 10 pixels.
    setTransform(QTransform::fromTranslate(delta.x(), delta.y()) * _transform);
}

// ---- flags

void InfiniteCanvasController::setFlag(bool &flag, bool value)
{
    // Setting a flag to the value it has is silent, so a repeated key press does not notify again.
    if (flag == value)
        return;
    flag = value;
    notifyListeners();
}

void InfiniteCanvasController::setMouseDown(bool down) { setFlag(_mouseDown, down); }
void InfiniteCanvasController::setShiftPressed(bool pressed) { setFlag(_shiftPressed, pressed); }
void InfiniteCanvasController::setSpacePressed(bool pressed) { setFlag(_spacePressed, pressed); }
void InfiniteCanvasController::setControlPressed(bool pressed) { setFlag(_controlPressed, pressed); }
void InfiniteCanvasController::setMetaPressed(bool pressed) { setFlag(_metaPressed, pressed); }

void InfiniteCanvasController::setMarquee(std::optional<QPointF> start, std::optional<QPointF> end)
{
    // Unlike the flags, this tells no listener.
    _marqueeStart = start;
    _marqueeEnd = end;
}

// ---- undo history

QString InfiniteCanvasController::nodesJsonText() const
{
    Json records = Json::array();
    for (const CanvasNodePtr &node : _nodes)
        records.push_back(node->toJson());
    return jsontext::encodeToString(records);
}

void InfiniteCanvasController::settleRecord(Json &record, const InfiniteCanvasNode &node)
{
    // Only the late-built fields are copied. Any other edit made since stays out of the record, so
    // the next step still finds it as a change.
    const Json current = node.toJson();
    for (const QString &name : node.lateBuildKeys()) {
        const std::string field = name.toStdString();
        if (current.contains(field))
            record[field] = current[field];
    }
}

Json InfiniteCanvasController::settledRecords(Json records, const QStringList &keys) const
{
    if (!records.is_array())
        return records;
    for (Json &record : records) {
        // Records without a text id, and those whose key is not asked for or has no node, pass
        // through unchanged.
        if (!record.is_object() || !record.contains("id") || !record["id"].is_string())
            continue;
        const QString key = jsontext::toQString(record["id"]);
        const CanvasNodePtr node = keys.contains(key) ? getNode(key) : nullptr;
        if (node)
            settleRecord(record, *node);
    }
    return records;
}

void InfiniteCanvasController::buildNodes()
{
    buildNodes(_nodes);
}

void InfiniteCanvasController::buildNodes(const QList<CanvasNodePtr> &nodes)
{
    if (nodes.isEmpty())
        return;
    for (const LateBuild &build : buildEachNode(nodes))
        settleWhenBuilt(build);
}

void InfiniteCanvasController::settleWhenBuilt(const LateBuild &build)
{
    const auto &[node, future] = build;
    // The wait holds the node weakly, so it does not keep a deleted node alive. The raw pointer
    // serves only as a map key and is not dereferenced.
    const std::weak_ptr<InfiniteCanvasNode> watched = node;
    const InfiniteCanvasNode *identity = node.get();
    // A build under way hands out the same future to every build call (each paint makes one):
    // the node is waited for once.
    if (const auto known = _lateBuilds.constFind(identity); known != _lateBuilds.cend() && sameNode(*known, watched))
        return;
    // Replaces the entry of a dead node whose address this one has taken.
    _lateBuilds.insert(identity, watched);
    // A child of the controller: a controller that goes first takes the wait with it.
    auto *watcher = new QFutureWatcher<void>(this);
    // Connected before the future is set below, so that a build that has already finished is not
    // missed.
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, watched, identity] {
        watcher->deleteLater();
        // By now the entry may belong to a newer node at the same address, whose own wait must
        // stay listed.
        if (const auto known = _lateBuilds.constFind(identity); known != _lateBuilds.cend() && sameNode(*known, watched))
            _lateBuilds.erase(known);
        if (const CanvasNodePtr settled = watched.lock())
            settle(settled);
    });
    watcher->setFuture(future);
}

void InfiniteCanvasController::settle(const CanvasNodePtr &node)
{
    // A node that left the canvas meanwhile (deleted, or replaced by an undo) has nothing to settle.
    if (_disposed || getNode(node->key()) != node)
        return;
    const QString key = node->key();
    // Copies the list of shared records, not their JSON.
    NodesSnapshot state = _nodesStack->state();
    for (NodeRecord &record : state.records) {
        const auto id = record->find("id");
        if (id == record->end() || !id->is_string() || jsontext::toQString(*id) != key)
            continue;
        // The record may be shared with earlier steps of the history, so a changed copy takes its
        // place and those steps keep theirs.
        Json settled = *record;
        settleRecord(settled, *node);
        record = std::make_shared<const Json>(std::move(settled));
        // The node keeps the revision it was recorded at: an edit made while its build went on is
        // still written by the next step.
        if (const auto recorded = _recorded.find(key); recorded != _recorded.end())
            recorded->record = record;
    }
    // Replaces the current state without a step, so the redo side survives.
    _nodesStack->settle(std::move(state));
    emit nodesSettled({key});
}

bool InfiniteCanvasController::isAsRecorded(const CanvasNodePtr &node) const
{
    const auto recorded = _recorded.constFind(node->key());
    // A quick test that errs towards "changed". The object itself must match, since a rebuilt node
    // can carry the same key, and a selected node never passes, whatever its revision. A false
    // answer only means the JSON has to be compared.
    return recorded != _recorded.cend() && recorded->node.lock() == node && recorded->revision == node->revision()
           && !_touched.contains(node->key()) && !_selected.contains(node->key());
}

QList<CanvasNodePtr> InfiniteCanvasController::changedSinceRecorded() const
{
    QList<CanvasNodePtr> changed;
    for (const CanvasNodePtr &node : _nodes) {
        if (!isAsRecorded(node))
            changed.append(node);
    }
    return changed;
}

NodesSnapshot InfiniteCanvasController::nodesSnapshot() const
{
    NodesSnapshot state;
    state.records.reserve(_nodes.size());
    for (const CanvasNodePtr &node : _nodes) {
        // An unchanged node shares the record of the last step, so only the others are turned into
        // JSON again.
        state.records.append(isAsRecorded(node) ? _recorded.value(node->key()).record
                                                : std::make_shared<const Json>(node->toJson()));
    }
    return state;
}

bool InfiniteCanvasController::differsFromRecorded(const CanvasNodePtr &node) const
{
    if (isAsRecorded(node))
        return false;
    const auto recorded = _recorded.constFind(node->key());
    // A node without a record counts as different, such as one just added.
    return recorded == _recorded.cend() || !node->isEqualJson(recorded->record.get());
}

bool InfiniteCanvasController::isEqualToRecorded() const
{
    // Keys are unique: as many nodes as records, each found by its key, is the same set.
    if (_recorded.size() != _nodes.size())
        return false;
    // Depth order is not compared, so moving a node forward or back does not count as a change
    // here; recording that alone takes a forced step.
    return std::none_of(_nodes.cbegin(), _nodes.cend(),
                        [this](const CanvasNodePtr &node) { return differsFromRecorded(node); });
}

void InfiniteCanvasController::rememberRecords(const NodesSnapshot &state)
{
    // Tells a queued step that the baseline has moved since it was asked for.
    ++_stateSerial;
    _recorded.clear();
    _touched.clear();
    // Pairs nodes and records by position, so the state must list the nodes in their current
    // order, as nodesSnapshot and applyChangesStack both do.
    for (qsizetype i = 0; i < _nodes.size() && i < state.records.size(); ++i) {
        const CanvasNodePtr &node = _nodes[i];
        _recorded.insert(node->key(), Recorded{node, node->revision(), state.records[i]});
    }
}

void InfiniteCanvasController::touchSelection()
{
    // Being selected keeps a node from passing as recorded only while it lasts; the mark carries
    // that on after the selection is cleared.
    for (const QString &key : _selected)
        _touched.insert(key);
}

void InfiniteCanvasController::initNodesStack()
{
    // Built first, so that the opening state holds the nodes as laid out.
    buildNodes();
    // With no records left, the snapshot below writes each node afresh.
    _recorded.clear();
    const NodesSnapshot first = nodesSnapshot();
    rememberRecords(first);
    // A snapshot describes the whole canvas, so undo and redo share one way of restoring it.
    const auto rebuild = [this](const NodesSnapshot &state) { return applyChangesStack(state); };
    _nodesStack = std::make_unique<NodesStack<NodesSnapshot>>(first, rebuild, rebuild);
    emit historyChanged();
}

void InfiniteCanvasController::recordSnapshot(bool isForce)
{
    if (_disposed)
        return;
    qCDebug(lcCanvasUndo).noquote() << QStringLiteral("addChangeStack -- isForce = ") + (isForce ? QStringLiteral("true") : QStringLiteral("false"));
    buildNodes(changedSinceRecorded());
    const NodesSnapshot state = nodesSnapshot();
    // Makes the snapshot the current state and clears the redo side; no node is rebuilt, since the
    // canvas already shows it.
    _nodesStack->modify(state);
    rememberRecords(state);
    emit historyChanged();
}

void InfiniteCanvasController::addChangeStack(bool isForce)
{
    // A forced step is recorded at once and without a comparison, so it may equal the one before
    // it.
    if (isForce) {
        recordSnapshot(true);
        return;
    }
    if (!hasChangeToRecord())
        return;
    // Another current state by the time it comes (a forced step, an undo) may hold the change
    // already: asked again then, since a second step of the same state would clear the redo side.
    _stepAsked = true;
    // Queued, so several requests in one turn make one step. Two asked at serial 7: the first
    // records and moves it to 8; the second sees the difference, compares, and finds nothing left
    // to record.
    QMetaObject::invokeMethod(
        this,
        [this, requestedAt = _stateSerial] {
            _stepAsked = false;
            if (requestedAt == _stateSerial || hasChangeToRecord())
                recordSnapshot(false);
        },
        Qt::QueuedConnection);
}

bool InfiniteCanvasController::hasChangeToRecord()
{
    if (_disposed)
        return false;
    // The comparison needs nodes that are laid out, so asking the question also builds the changed
    // ones.
    buildNodes(changedSinceRecorded());
    return !isEqualToRecorded();
}

bool InfiniteCanvasController::isEqualNodes(const Json &records) const
{
    // With equal counts, it is enough to look up each node's record by id. The order of the
    // records does not matter.
    if (!records.is_array() || records.size() != static_cast<std::size_t>(_nodes.size()))
        return false;
    // Points into the caller's records, which must stay unchanged while the map is used.
    QHash<QString, const Json *> byId;
    for (const Json &record : records) {
        if (record.is_object() && record.contains("id") && record["id"].is_string())
            byId.insert(jsontext::toQString(record["id"]), &record);
    }
    for (const CanvasNodePtr &node : _nodes) {
        if (!node->isEqualJson(byId.value(node->key(), nullptr)))
            return false;
    }
    return true;
}

void InfiniteCanvasController::recordEditUnderWay()
{
    // Recorded as its own end would record it, and a step asked for now rather than after the undo,
    // which it would find without the change. Without either nothing is recorded: a change left
    // without a step on purpose (a value a field restored) stays so.
    const bool asked = std::exchange(_stepAsked, false);
    // A queued request may still arrive after this; the step recorded here has moved the serial
    // on, so it compares before recording anything.
    if (hasEditUnderWay())
        recordSnapshot(true);
    else if (asked && hasChangeToRecord())
        recordSnapshot(false);
}

bool InfiniteCanvasController::undo()
{
    // Makes a pending edit the newest step, so this undo takes back that edit and not the one
    // before it.
    recordEditUnderWay();
    // The nodes are rebuilt (and their listeners told) before the step moves to the redo side.
    const bool undone = _nodesStack->undo();
    if (undone)
        emit historyChanged();
    return undone;
}

bool InfiniteCanvasController::redo()
{
    // If this records an edit, the redo side is cleared, and the call below returns false with the
    // nodes as they are.
    recordEditUnderWay();
    const bool redone = _nodesStack->redo();
    if (redone)
        emit historyChanged();
    return redone;
}

// ---- hooks

CanvasKeyBindings InfiniteCanvasController::keyboardShortcuts()
{
    // The handler captures this controller, so the bindings must not be used after it is gone.
    const CanvasKeyHandler remove = [this](const CanvasKeyEvent &) { deleteSelection(); };
    return {
        {CanvasKeyActivator{.trigger = Qt::Key_Delete}, remove},
        {CanvasKeyActivator{.trigger = Qt::Key_Backspace}, remove},
    };
}

std::optional<QCursor> InfiniteCanvasController::cursor()
{
    return std::nullopt;
}

bool InfiniteCanvasController::onCanvasPointerDownCustom(const CanvasPointerEvent &)
{
    return false;
}

void InfiniteCanvasController::onCanvasPointerUp(const CanvasPointerEvent &) {}

void InfiniteCanvasController::onDoubleTapDownNode(const CanvasNodePtr &) {}

bool InfiniteCanvasController::applyChangesStack(const QString &snapshot)
{
    // An empty text counts as success and leaves the nodes alone.
    if (snapshot.isEmpty())
        return true;
    const std::optional<Json> records = jsontext::decode(snapshot);
    // Text that is not JSON and JSON that is no snapshot end in the same refusal.
    const std::optional<NodesSnapshot> state = records ? NodesSnapshot::fromJson(*records) : std::nullopt;
    if (!state) {
        qWarning() << "undo snapshot is not a JSON list; nodes left as they are";
        return false;
    }
    return applyChangesStack(*state);
}

// The answer goes back to the undo stack: on false it restores its previous state and keeps the
// step where it was.
bool InfiniteCanvasController::applyChangesStack(const NodesSnapshot &snapshot)
{
    // Every record is read before anything is replaced: one that fails leaves the nodes as they are.
    QList<CanvasNodePtr> rebuilt;
    rebuilt.reserve(snapshot.records.size());
    for (const NodeRecord &record : snapshot.records) {
        CanvasNodePtr node;
        try {
            // Without a factory no node can be made, so any snapshot with a record in it is
            // refused.
            node = _nodeFactory ? _nodeFactory(*record) : nullptr;
        } catch (const std::exception &error) {
            qWarning().noquote() << "undo snapshot has a record that cannot be read:" << error.what();
            return false;
        }
        if (!node) {
            qWarning() << "undo snapshot has a record no node can be made of; nodes left as they are";
            return false;
        }
        rebuilt.append(std::move(node));
    }
    // The hover belonged to the nodes being replaced.
    _hovered.clear();
    replaceNodes(rebuilt);
    // Laid out at once, as the snapshot was: the nodes hold what was shown, not what a node holds
    // before its first build.
    buildNodes();
    checkSelected();
    // The nodes are those the state describes: the next step writes only what changes from here.
    rememberRecords(snapshot);
    // Comes last, so that listeners find the nodes, the selection and the recorded baseline in
    // agreement.
    notifyListeners();
    return true;
}

// The argument is not used here; listeners are told in either case.
void InfiniteCanvasController::updateTemplate(bool)
{
    notifyListeners();
}
