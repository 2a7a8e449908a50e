#include "InfiniteCanvas.h"

#include "CanvasOverlays.h"
#include "CanvasPainter.h"
#include "InfiniteCanvasController.h"
#include "NodeFramePainter.h"
#include "ResizeMouseCursor.h"

#include <QKeyEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// One wheel notch (120 eighths of a degree) scrolls 100 screen pixels.
constexpr double pixelsPerWheelStep = 100.0 / 120.0;
} // namespace

InfiniteCanvas::InfiniteCanvas(InfiniteCanvasController *controller, QWidget *parent)
    : QWidget(parent),
      _controller(controller),
      _router(*controller),
      _horizontalBar(new QScrollBar(Qt::Horizontal, this)),
      _verticalBar(new QScrollBar(Qt::Vertical, this))
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    _router.listener().setFocusRequest([this] { setFocus(Qt::MouseFocusReason); });
    _router.listener().setCursorIsDeferring([this] { return !_showsOwnCursor; });
    connect(controller, &InfiniteCanvasController::changed, this, &InfiniteCanvas::onControllerChanged);
    connect(controller, &InfiniteCanvasController::transformChanged, this, &InfiniteCanvas::onTransformChanged);
    connect(controller, &InfiniteCanvasController::redrawRequested, this, qOverload<>(&QWidget::update));
    connect(_horizontalBar, &QScrollBar::valueChanged, this, [this](int value) { scrollBy(QPointF(value, 0)); });
    connect(_verticalBar, &QScrollBar::valueChanged, this, [this](int value) { scrollBy(QPointF(0, value)); });
    setFocus(Qt::OtherFocusReason);
}

InfiniteCanvas::~InfiniteCanvas()
{
    if (_controller)
        disconnect(_controller, nullptr, this, nullptr);
}

void InfiniteCanvas::setDecoration(const NodeDesktopDragDecoration &decoration)
{
    _router.setDecoration(decoration);
    update();
}

void InfiniteCanvas::setInPlaceEditorFactory(InPlaceEditorFactory factory)
{
    endInPlaceEditor();
    _inPlaceEditorFactory = std::move(factory);
    syncInPlaceEditor();
}

void InfiniteCanvas::endInPlaceEditor()
{
    retire(std::exchange(_inPlaceEditor, nullptr));
    _inPlaceEditorNode.reset();
    _inPlaceEditorKey.clear();
}

void InfiniteCanvas::retire(QWidget *editor)
{
    if (!editor)
        return;
    // The editor may be inside its own focus-out or key handling: it is hidden now and deleted later.
    editor->hide();
    editor->deleteLater();
}

void InfiniteCanvas::syncInPlaceEditor()
{
    if (!_controller || !_inPlaceEditorFactory)
        return;
    const QList<CanvasNodePtr> &nodes = _controller->nodes();
    const auto edited = std::find_if(nodes.cbegin(), nodes.cend(),
                                     [](const CanvasNodePtr &node) { return node->isEditingInPlace(); });
    if (edited == nodes.cend()) {
        endInPlaceEditor();
        return;
    }
    const CanvasNodePtr &node = *edited;
    if (_inPlaceEditor && _inPlaceEditorNode.lock() == node) {
        placeInPlaceEditor(*node);
        return;
    }
    // A node that undo or redo put in place of the edited one (the same key) is edited on in a
    // widget of its own, which takes the keyboard only where the one before held it; it takes it
    // before that one goes, so that no other widget holds the keyboard in between.
    const QPointer<QWidget> previous = std::exchange(_inPlaceEditor, nullptr);
    const bool takesFocus = !previous || _inPlaceEditorKey != node->key() || previous->hasFocus();
    _inPlaceEditor = _inPlaceEditorFactory(node, this);
    if (_inPlaceEditor) {
        _inPlaceEditorNode = node;
        _inPlaceEditorKey = node->key();
        placeInPlaceEditor(*node);
        _inPlaceEditor->show();
        if (takesFocus)
            _inPlaceEditor->setFocus(Qt::MouseFocusReason);
    } else {
        _inPlaceEditorNode.reset();
        _inPlaceEditorKey.clear();
    }
    retire(previous);
}

void InfiniteCanvas::placeInPlaceEditor(const InfiniteCanvasNode &node)
{
    // A widget cannot turn: a turned node is edited over its unturned box.
    const QRectF rect = node.inPlaceEditorRect().translated(node.offset());
    _inPlaceEditor->setGeometry(_controller->transform().mapRect(rect).toAlignedRect());
    // Below the scroll bars, above the canvas.
    _inPlaceEditor->stackUnder(_horizontalBar);
}

std::optional<CanvasKeyEvent> InfiniteCanvas::toCanvasKeyEvent(const QKeyEvent &event)
{
    CanvasKeyEvent record;
    record.key = event.key();
    record.modifiers = event.modifiers() & ~Qt::KeypadModifier;
    record.keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    if (event.type() == QEvent::KeyPress || event.type() == QEvent::ShortcutOverride) {
        record.kind = event.isAutoRepeat() ? CanvasKeyEvent::Kind::Repeat : CanvasKeyEvent::Kind::Press;
        return record;
    }
    if (event.type() != QEvent::KeyRelease || event.isAutoRepeat())
        return std::nullopt;
    record.kind = CanvasKeyEvent::Kind::Release;
    return record;
}

QRectF InfiniteCanvas::visibleRect() const
{
    return _controller->transform().inverted().mapRect(QRectF(rect()));
}

void InfiniteCanvas::render(QPainter &painter) const
{
    InfiniteCanvasController &c = *_controller;
    // With no node the sizes keep their last values, as nothing was drawn with them.
    if (!c.nodes().isEmpty())
        c.updateHandleMetrics();
    const QRectF visible = visibleRect();
    painter.save();
    painter.setTransform(c.transform(), true);
    CanvasOverlays::paintDotGrid(painter, c, visible);
    CanvasPainter::paintBackground(painter, c);
    const NodeDesktopDragDecoration &decoration = _router.decoration();
    CanvasPainter::paintNodeLayer(painter, c, [&c, &decoration](QPainter &p, const InfiniteCanvasNode &node) {
        NodeFramePainter::paint(p, node, c, decoration);
    });
    CanvasOverlays::paintRuler(painter, c, CanvasOverlays::RulerAxis::Vertical, visible);
    CanvasOverlays::paintRuler(painter, c, CanvasOverlays::RulerAxis::Horizontal, visible);
    if (c.marqueeStart() && c.marqueeEnd()) {
        CanvasOverlays::paintMarquee(painter, c.toLocal(*c.marqueeStart()), c.toLocal(*c.marqueeEnd()),
                                     NodeFramePainter::primaryColor);
    }
    painter.restore();
}

void InfiniteCanvas::paintEvent(QPaintEvent *)
{
    if (!_controller)
        return;
    // Built here rather than on each notification: a node that changes while it is built (a text
    // that takes its height) notifies again, which asks for one more paint instead of recursing.
    if (_nodesChanged) {
        _nodesChanged = false;
        _controller->buildNodes();
    }
    QPainter painter(this);
    render(painter);
}

void InfiniteCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutScrollBars();
    if (!_controller)
        return;
    _controller->setViewportSize(QSizeF(size()));
    fitOnceSized();
    updateScrollBars();
    syncInPlaceEditor();
}

void InfiniteCanvas::fitOnceSized()
{
    // The label is fitted once, as soon as the view has a size; later resizes keep the zoom.
    if (_fitted || size().isEmpty())
        return;
    _fitted = true;
    _controller->zoomReset();
}

void InfiniteCanvas::onControllerChanged()
{
    _nodesChanged = true;
    onTransformChanged();
}

void InfiniteCanvas::onTransformChanged()
{
    updateScrollBars();
    updateCursor();
    syncInPlaceEditor();
    update();
}

CanvasPointerEvent InfiniteCanvas::pointerEvent(const QMouseEvent &event)
{
    return {event.position(), event.button(), event.buttons(), event.modifiers(), event.globalPosition()};
}

void InfiniteCanvas::routePointer(QMouseEvent *event, void (CanvasPointerRouter::*route)(const CanvasPointerEvent &))
{
    if (!_controller)
        return;
    (_router.*route)(pointerEvent(*event));
    updateCursor();
    update();
}

void InfiniteCanvas::mousePressEvent(QMouseEvent *event)
{
    routePointer(event, &CanvasPointerRouter::pointerDown);
}

void InfiniteCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    routePointer(event, &CanvasPointerRouter::pointerDoubleDown);
}

void InfiniteCanvas::mouseMoveEvent(QMouseEvent *event)
{
    routePointer(event, event->buttons() == Qt::NoButton ? &CanvasPointerRouter::pointerHover
                                                         : &CanvasPointerRouter::pointerMove);
}

void InfiniteCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    routePointer(event, &CanvasPointerRouter::pointerUp);
}

void InfiniteCanvas::wheelEvent(QWheelEvent *event)
{
    if (!_controller)
        return;
    // Qt reports a turn away from the user as positive; the canvas scrolls down for positive.
    const QPointF delta = event->pixelDelta().isNull() ? -QPointF(event->angleDelta()) * pixelsPerWheelStep
                                                       : -QPointF(event->pixelDelta());
    _router.wheel({event->position(), delta, event->modifiers()});
    event->accept();
}

void InfiniteCanvas::handleKey(QKeyEvent *event)
{
    const std::optional<CanvasKeyEvent> record = toCanvasKeyEvent(*event);
    if (!_controller || !record) {
        event->accept(); // the release half of an auto-repeat pair
        return;
    }
    if (_router.listener().onKey(*record))
        event->accept();
    else
        event->ignore();
}

void InfiniteCanvas::keyPressEvent(QKeyEvent *event)
{
    handleKey(event);
}

void InfiniteCanvas::keyReleaseEvent(QKeyEvent *event)
{
    handleKey(event);
}

void InfiniteCanvas::focusOutEvent(QFocusEvent *event)
{
    // Keys released while the focus is elsewhere never reach the canvas: no flag may stay set.
    if (_controller)
        _router.listener().releaseModifiers();
    QWidget::focusOutEvent(event);
}

bool InfiniteCanvas::event(QEvent *event)
{
    if (!_controller)
        return QWidget::event(event);
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        // A deactivated window gets no key releases either.
        _router.listener().releaseModifiers();
        break;
    case QEvent::ShortcutOverride: {
        // Keys of the canvas's own map reach it before the window's shortcuts.
        const std::optional<CanvasKeyEvent> record = toCanvasKeyEvent(*static_cast<QKeyEvent *>(event));
        if (record && _router.listener().hasBindingFor(*record)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::NativeGesture: {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            _router.pinch(gesture->position(), 1 + gesture->value());
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void InfiniteCanvas::updateCursor()
{
    InfiniteCanvasController &c = *_controller;
    std::optional<QCursor> chosen;
    // A handle under the pointer (or being dragged) shows its resize cursor once it is loaded.
    const CanvasPointerRouter::FrameHit hit = _router.frameHitAt(c.lastPointerPosition());
    if (const auto *handle = std::get_if<CanvasPointerRouter::HandleHit>(&hit)) {
        if (const CanvasNodePtr node = c.getNode(handle->nodeKey))
            chosen = ResizeMouseCursor::cursorAt(ResizeMouseCursor::indexFor(NodeHandles::cursorBase(handle->position), node->angle()));
    }
    if (!chosen)
        chosen = c.cursor();
    _showsOwnCursor = chosen.has_value();
    if (chosen)
        setCursor(*chosen);
    else
        unsetCursor();
}

void InfiniteCanvas::layoutScrollBars()
{
    const int thickness = _verticalBar->sizeHint().width();
    _horizontalBar->setGeometry(0, height() - thickness, std::max(0, width() - thickness), thickness);
    _verticalBar->setGeometry(width() - thickness, 0, thickness, std::max(0, height() - thickness));
}

void InfiniteCanvas::updateScrollBars()
{
    // The viewport sits at 0; the range reaches as far as the label lies outside it, so the bars
    // show where the label is. The boundary is open: panning never stops.
    const QRectF label = _controller->transform().mapRect(QRectF(QPointF(), _controller->labelSize()));
    const QSignalBlocker blockHorizontal(_horizontalBar);
    const QSignalBlocker blockVertical(_verticalBar);
    _horizontalBar->setRange(static_cast<int>(std::floor(std::min(label.left(), 0.0))),
                             static_cast<int>(std::ceil(std::max(label.right() - width(), 0.0))));
    _horizontalBar->setPageStep(std::max(1, width()));
    _horizontalBar->setValue(0);
    _verticalBar->setRange(static_cast<int>(std::floor(std::min(label.top(), 0.0))),
                           static_cast<int>(std::ceil(std::max(label.bottom() - height(), 0.0))));
    _verticalBar->setPageStep(std::max(1, height()));
    _verticalBar->setValue(0);
}

void InfiniteCanvas::scrollBy(QPointF viewportDelta)
{
    if (!_controller || viewportDelta.isNull() || !_controller->canvasMoveEnabled())
        return;
    _controller->pan(-viewportDelta / _controller->getScale());
}
