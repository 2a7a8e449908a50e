#pragma once
// The state of one canvas: its nodes in depth order (first at the back), the selection and hover
// marks, the canvas-to-viewport transform, the modifier flags and the undo history. The label and
// editor controllers derive from it and override the hooks the canvas calls. No widget in it.

#include "CanvasInput.h"
#include "ChangeStack.h"
#include "InfiniteCanvasNode.h"
#include "KeySet.h"
#include "LengthUnit.h"
#include "NodesSnapshot.h"
#include "PrintPage.h"
#include "PrintRaster.h"

#include <QByteArray>
#include <QColor>
#include <QCursor>
#include <QFuture>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>

class InfiniteCanvasController : public QObject
{
    Q_OBJECT

public:
    using NodeFactory = std::function<CanvasNodePtr(const Json &record)>;
    // Paints the label's own background into `rect`, the label's box in canvas units (turned by
    // the label's quarter turns). The host supplies it; the stand-alone canvas paints white.
    using BackgroundPainter = std::function<void(QPainter &painter, const QRectF &rect)>;

    // Canvas units a millimetre of every label this program makes. A document read may have been
    // made at another scale: what it stores is its unitScale, never this.
    static constexpr double defaultUnitScale = 3;
    // `labelSizeMm` is the label's size in millimetres, at the default scale.
    InfiniteCanvasController(bool circular, QSizeF labelSizeMm, QObject *parent = nullptr);
    ~InfiniteCanvasController() override;

    // ---- label geometry and view state
    bool circular() const { return _circular; }
    void setCircular(bool circular) { _circular = circular; }
    QSizeF labelSize() const { return _labelSize; }
    void setLabelSize(QSizeF size) { _labelSize = size; }
    // Canvas units a millimetre; a read document may bring its own.
    double unitScale() const { return _unitScale; }
    void setUnitScale(double unitScale) { _unitScale = unitScale; }
    // The label's size in millimetres, at its own scale.
    QSizeF labelSizeMm() const { return _labelSize / _unitScale; }
    // The unit the user reads lengths in: the rulers count in it. Does not notify.
    LengthUnit lengthUnit() const { return _lengthUnit; }
    void setLengthUnit(LengthUnit unit) { _lengthUnit = unit; }
    int quarterTurns() const { return _quarterTurns; }
    void setQuarterTurns(int turns) { _quarterTurns = turns; }
    static constexpr double minScale = 0.1;
    static constexpr double maxScale = 8;
    static constexpr double fitMargin = 60;
    std::optional<QSizeF> viewportSize() const { return _viewportSize; }
    // Written by the view on every layout; does not notify.
    void setViewportSize(std::optional<QSizeF> size) { _viewportSize = size; }
    double scale() const { return _scale; }
    void setScale(double scale);

    // Sizes the node renderer derives from the zoom: handles of 10 screen pixels and a hit
    // tolerance of 7 screen pixels, both in canvas units.
    double handleSize() const { return _handleSize; }
    double hitTolerance() const { return _hitTolerance; }
    void updateHandleMetrics();

    bool handleDragging() const { return _handleDragging; }
    void setHandleDragging(bool dragging) { _handleDragging = dragging; }
    bool screenshotting() const { return _screenshotting; }
    void setScreenshotting(bool capturing) { _screenshotting = capturing; }

    // ---- node list
    const QList<CanvasNodePtr> &nodes() const { return _nodes; }
    CanvasNodePtr getNode(const QString &key) const;
    // Adding records its undo step at once, from the nodes as built (see buildNodes), unless
    // `snapshot` is false (a loader that starts a new history itself).
    void add(CanvasNodePtr node);
    void addAll(const QList<CanvasNodePtr> &nodes, bool snapshot = true);
    void editChildren(const QList<CanvasNodePtr> &nodes, bool addChange, bool isForce);
    void clear();
    void deleteSelection();
    // Replaces the whole node list (rebuilding from a snapshot); the replaced nodes are released.
    void replaceNodes(const QList<CanvasNodePtr> &nodes);

    // ---- depth order (none records a snapshot)
    void sendBackward();
    void sendForward();
    void sendToBack();
    void bringToFront();

    // ---- transform
    // The view transform is a notifier of its own (transformChanged): a zoom, pan or fit tells the
    // canvas and whatever shows the zoom, not the controller's listeners, as the label is unchanged.
    QTransform transform() const { return _transform; }
    void setTransform(const QTransform &transform);
    double getScale() const;
    QPointF toLocal(QPointF viewportPoint) const;
    QPointF getOffset() const;
    // Zooms by `factor` about the pointer, keeping the scale within minScale..maxScale.
    void zoom(double factor);
    // The same about a point of the viewport.
    void zoomAbout(double factor, QPointF viewportPoint);
    void zoomIn() { zoom(1.1); }
    void zoomOut() { zoom(0.9); }
    std::optional<double> getZoomViewportScale() const;
    void zoomReset();
    void pan(QPointF delta);

    // ---- pointer and modifier state
    QPointF lastPointerPosition() const { return _lastPointerPosition; }
    void setLastPointerPosition(QPointF position) { _lastPointerPosition = position; }
    std::optional<QPointF> dragStart() const { return _dragStart; }
    void setDragStart(std::optional<QPointF> start) { _dragStart = start; }
    std::optional<QPointF> marqueeStart() const { return _marqueeStart; }
    std::optional<QPointF> marqueeEnd() const { return _marqueeEnd; }
    void setMarquee(std::optional<QPointF> start, std::optional<QPointF> end);
    std::optional<QString> pointerDownKey() const { return _pointerDownKey; }
    void setPointerDownKey(std::optional<QString> key) { _pointerDownKey = std::move(key); }
    bool mouseDown() const { return _mouseDown; }
    void setMouseDown(bool down);
    bool shiftPressed() const { return _shiftPressed; }
    void setShiftPressed(bool pressed);
    bool spacePressed() const { return _spacePressed; }
    void setSpacePressed(bool pressed);
    bool controlPressed() const { return _controlPressed; }
    void setControlPressed(bool pressed);
    bool metaPressed() const { return _metaPressed; }
    void setMetaPressed(bool pressed);
    bool canvasMoveEnabled() const { return !_mouseDown; }
    bool singleSelection() const { return !_shiftPressed; }

    // ---- selection, hover and hit testing
    const KeySet &selected() const { return _selected; }
    const KeySet &hovered() const { return _hovered; }
    const QHash<QString, QPointF> &selectedOrigins() const { return _selectedOrigins; }
    bool isSelected(const QString &key) const { return _selected.contains(key); }
    bool isHovered(const QString &key) const { return _hovered.contains(key); }
    QList<CanvasNodePtr> selection() const;
    int selectionLength() const { return static_cast<int>(_selected.size()); }
    bool hasSelection() const { return !_selected.isEmpty(); }
    void select(const QString &key);
    void deselect(const QString &key);
    void selectAll();
    void deselectAll(bool hover = false);
    void setSelection(const KeySet &keys, bool hover = false);
    void checkSelected();
    std::optional<QString> checkLocalPosition(QPointF viewportPoint) const;
    std::optional<QString> checkSelection(QPointF viewportPoint, bool hover = false, bool change = true);
    void checkMarqueeSelection(bool hover = false);
    void moveSelection(QPointF viewportPoint);
    static QPointF getNodeAngleZeroPosition(const InfiniteCanvasNode &node, QPointF point, QPointF centre);
    static QRectF getNodeAngleRect(const InfiniteCanvasNode &node);
    std::optional<QRectF> getMaxSelectionSize() const;
    void cacheSelectedOrigins();

    // ---- undo history
    // Every snapshot, and the comparison an unforced request makes, is taken from the nodes as
    // built (buildNodes): the history holds what the canvas shows, not what a node held before its
    // first layout. A step writes the records of the nodes that may have changed since the last
    // state (see InfiniteCanvasNode::revision) and shares the others with that state.

    // Starts a new history whose first state is the current nodes.
    void initNodesStack();
    // Records the JSON of all nodes as an undo step. Unforced, nothing is recorded when every node
    // still matches the last snapshot, and the recording itself happens once the current event has
    // been handled (and not at all when another state became current meanwhile that holds it).
    void addChangeStack(bool isForce = false);
    // Whether `records` (decoded node records) describe the nodes, each compared by "id".
    bool isEqualNodes(const Json &records) const;
    // False when there was nothing to undo or redo, or its snapshot could not be read back: the step
    // then stays in the history and the nodes are left as they are. An edit under way
    // (hasEditUnderWay), and a change whose unforced step was asked for in the event being handled
    // (a value applied as the press on Undo took the keyboard from its box), is first recorded as a
    // step of its own: undo takes that change back, and it leaves nothing to redo.
    bool undo();
    bool redo();
    bool canUndo() const { return _nodesStack->canUndo() || hasEditUnderWay(); }
    bool canRedo() const { return _nodesStack->canRedo() && !hasEditUnderWay(); }
    // The current state as JSON text.
    QString snapshotState() const { return _nodesStack->state().text(); }
    QString nodesJsonText() const;
    // `records` (node records as a snapshot or a document holds them) with the keys that the late
    // builds of the nodes named in `keys` filled in taken from those nodes (lateBuildKeys).
    Json settledRecords(Json records, const QStringList &keys) const;

    // ---- hooks the canvas calls; the editor's controller overrides them
    virtual CanvasKeyBindings keyboardShortcuts();
    // Nothing means the canvas asks for no cursor of its own.
    virtual std::optional<QCursor> cursor();
    // True when the press was consumed and the canvas must do nothing more with it.
    virtual bool onCanvasPointerDownCustom(const CanvasPointerEvent &event);
    virtual void onCanvasPointerUp(const CanvasPointerEvent &event);
    virtual void onDoubleTapDownNode(const CanvasNodePtr &node);
    // Rebuilds the nodes from a state of the history (undo and redo). False, with the nodes left as
    // they are, when a record is not one the node factory reads.
    virtual bool applyChangesStack(const NodesSnapshot &snapshot);
    // The same from a snapshot's text; an empty text changes nothing, one that is not a JSON list
    // answers false.
    bool applyChangesStack(const QString &snapshot);
    virtual void updateTemplate(bool isReset);

    // ---- label images
    enum class LabelImage { Cover = 0x1, Print = 0x2 };
    Q_DECLARE_FLAGS(LabelImages, LabelImage)
    // The label as shown ("bg_image", the cover) and its nodes alone on white ("bg_white", the print
    // image), as PNG at four pixels a canvas unit times `scale` whatever the zoom (a preview draws
    // the label at the scale that fits its box); only the images asked for are rendered and
    // encoded, and one that could not be rendered is left out. Rendered from the model at once,
    // with no frame to wait for, after buildNodes; empties the selection and fits the view, as a
    // capture of the canvas would. None at all, and nothing touched, when the images would be past
    // the bound of every image made from a label (ImageBound).
    QHash<QString, QByteArray> screenshotToImage(LabelImages wanted = {LabelImage::Cover, LabelImage::Print},
                                                 double scale = 1);
    // The `scale` of the label images: 1, or for a label too large for them the scale of smaller
    // images that only stand for it (ImageBound::standInPixels).
    double labelImageScale() const;
    // The label's nodes on white as a print job's page for `raster`: one pixel a printer dot, codes
    // on whole dots, and one bit a dot for a printer of black dots (PrintPage::jobImage). Prepared
    // as the label images are; null when the label is empty or too large (admitsPrintPage).
    QImage printPage(const PrintRaster &raster);
    // From the label's units to the dots of its page for `raster`, as printPage paints it; none
    // when the label is empty or too large.
    std::optional<QTransform> printPageTransform(const PrintRaster &raster) const;
    // Whether the label's page for `raster` is within the bound of every image made from a label.
    bool admitsPrintPage(const PrintRaster &raster) const;
    // The image clipped to its inscribed circle when `circular`, over `colour` when given.
    static QImage imageClip(const QImage &image, bool circular, std::optional<QColor> colour = std::nullopt);
    static constexpr double imagePixelRatio = 4;

    const BackgroundPainter &backgroundPainter() const { return _backgroundPainter; }
    void setBackgroundPainter(BackgroundPainter painter) { _backgroundPainter = std::move(painter); }

    // How a node is rebuilt from its record; the factory may throw on a record it cannot read.
    void setNodeFactory(NodeFactory factory) { _nodeFactory = std::move(factory); }

    // Brings every node up to date before it is painted (a node kind's preparation: sizes, decoded
    // pictures, barcode pictures, fonts). The view calls it before it paints after a change, the
    // label images before they render, the history before it records. A build that goes on after
    // this returns (a picture fetched from the web) settles the history's current state when it
    // ends, and nodesSettled tells who else keeps records of the nodes.
    void buildNodes();

    // Releases the nodes and the history; the controller notifies nobody afterwards.
    virtual void dispose();
    bool isDisposed() const { return _disposed; }

    void notifyListeners();

signals:
    void changed();
    // The view transform changed (zoom, pan, fit).
    void transformChanged();
    // A step was recorded, undone or redone, or the history started again: canUndo and canRedo
    // may answer otherwise. A snapshot is often recorded after the change it holds was notified.
    void historyChanged();
    // A node's drawing changed without a change of the canvas (a live date's tick): views paint
    // again, nothing else follows.
    void redrawRequested();
    // Every pointer hover over the canvas (the status bar shows the pointer position from it).
    void hoverStream(const CanvasPointerEvent &event);
    // Builds that went on after buildNodes returned have ended and may have changed these nodes'
    // records (settledRecords brings a copy of them up to date); the history already follows.
    void nodesSettled(const QStringList &keys);

protected:
    // An edit that records its step only when it ends (text typed into a field that keeps the
    // keyboard) and has changed the nodes since the current state; the base has none.
    virtual bool hasEditUnderWay() const { return false; }
    // Whether `node` differs from its record in the current state, or has none there.
    bool differsFromRecorded(const CanvasNodePtr &node) const;

    // A node whose build goes on after it returned, and the future that ends it.
    using LateBuild = std::pair<CanvasNodePtr, QFuture<void>>;

    void subscribe(const CanvasNodePtr &node);
    void unsubscribe(const CanvasNodePtr &node);
    // Builds the given nodes; the builds still under way when it returns. The base has nothing to
    // build.
    virtual QList<LateBuild> buildEachNode(const QList<CanvasNodePtr> &nodes)
    {
        Q_UNUSED(nodes)
        return {};
    }

private:
    void buildNodes(const QList<CanvasNodePtr> &nodes);
    void settleWhenBuilt(const LateBuild &build);
    void settle(const CanvasNodePtr &node);
    void recordSnapshot(bool isForce);
    void recordEditUnderWay();
    // Whether the nodes as built differ from the current state.
    bool hasChangeToRecord();
    // The record of `node` with the keys its late build filled in taken from it.
    static void settleRecord(Json &record, const InfiniteCanvasNode &node);

    // What the current state holds of each node: the node object it was written from, that node's
    // revision then, and the record.
    struct Recorded
    {
        std::weak_ptr<InfiniteCanvasNode> node;
        quint64 revision = 0;
        NodeRecord record;
    };
    // The nodes as they are, each with the current state's record when it may not have changed
    // since (the same object at the same revision, not touched, not selected): the others need
    // their record written.
    bool isAsRecorded(const CanvasNodePtr &node) const;
    QList<CanvasNodePtr> changedSinceRecorded() const;
    // The current nodes' records: the current state's where a node is as recorded, new ones else.
    NodesSnapshot nodesSnapshot() const;
    bool isEqualToRecorded() const;
    // `state` became the current state, its records those of the current nodes in order.
    void rememberRecords(const NodesSnapshot &state);
    void touchSelection();
    // Readies the model for a capture: the view fitted, every node built.
    void beginCapture();
    void nodeChanged();
    void cacheSelectedOrigin(const QString &key);
    void markHoverUnderPointer();
    void setFlag(bool &flag, bool value);
    int indexOf(const QString &key) const;

    bool _circular;
    QSizeF _labelSize;
    double _unitScale = defaultUnitScale;
    LengthUnit _lengthUnit = LengthUnit::mm;
    int _quarterTurns = 0;
    std::optional<QSizeF> _viewportSize;
    double _scale = 1.0;
    double _handleSize = 0;
    double _hitTolerance = 0;
    bool _handleDragging = false;
    bool _screenshotting = false;

    QList<CanvasNodePtr> _nodes;
    KeySet _selected;
    KeySet _hovered;
    QHash<QString, QPointF> _selectedOrigins;
    QTransform _transform;

    QPointF _lastPointerPosition;
    std::optional<QPointF> _dragStart;
    std::optional<QPointF> _marqueeStart;
    std::optional<QPointF> _marqueeEnd;
    std::optional<QString> _pointerDownKey;
    bool _mouseDown = false;
    bool _shiftPressed = false;
    bool _spacePressed = false;
    bool _controlPressed = false;
    bool _metaPressed = false;

    std::unique_ptr<NodesStack<NodesSnapshot>> _nodesStack;
    QHash<QString, Recorded> _recorded;
    // Counts the states that became current (rememberRecords).
    quint64 _stateSerial = 0;
    // An unforced step was asked for and is still to be recorded once the current event is handled.
    bool _stepAsked = false;
    // The keys of nodes that may have changed though their revision did not: those edited through
    // the controller (editChildren), those that told of a change themselves, and every node selected
    // since the state was taken (the bars and panels write to the selection).
    QSet<QString> _touched;
    // The nodes whose late build is being waited for, each once (the weak pointer tells a node from
    // a later one at the same address).
    QHash<const InfiniteCanvasNode *, std::weak_ptr<InfiniteCanvasNode>> _lateBuilds;
    NodeFactory _nodeFactory;
    BackgroundPainter _backgroundPainter;
    // The last print page painted: a serial job paints the next one into the same pixels.
    std::unique_ptr<PrintPage> _printPage;
    bool _disposed = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(InfiniteCanvasController::LabelImages)
