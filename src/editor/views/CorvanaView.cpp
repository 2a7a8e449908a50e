#include "CorvanaView.h"

#include "CanvasListener.h"
#include "InfiniteCanvas.h"
#include "LabelCanvas.h"
#include "bars/BottomInfoBar.h"
#include "bars/CanvasZoomBar.h"
#include "bars/EditToolBar.h"
#include "bars/NewNodeBar.h"
#include "bars/TopTabsView.h"
#include "config/CorvanaConfig.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "fluent/FluentNumberBox.h"
#include "fluent/FluentTabView.h"
#include "image/LvImage.h"
#include "panels/RightEditView.h"
#include "state/CorvanaAction.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"
#include "views/CorvanaInherited.h"
#include "views/inline/CvInlineTextField.h"
#include "views/menu/CanvasContextMenu.h"

#include "WhenAnswered.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <vector>

namespace {

NodeDesktopDragDecoration canvasDecoration()
{
    NodeDesktopDragDecoration decoration;
    decoration.handleColor = QColor::fromRgba(0xFF3370FF);
    decoration.badgeView = QImage(CvUtils::imgPath(QStringLiteral("btn_edit_locked.png")));
    decoration.badgeSize = 20;
    decoration.badgePosition = NodeDecorationPosition::bottomRight;
    return decoration;
}

} // namespace

CorvanaView::CorvanaView(CorvanaController &controller, const CorvanaConfig &config, QWidget *parent)
    : QWidget(parent)
    , _controller(controller)
{
    controller.setConfig(&config);
    _inherited = new CorvanaInheritedWidget(config, controller, this);
    auto *fill = new QVBoxLayout(_inherited);
    fill->setContentsMargins(0, 0, 0, 0);
    _body = new QWidget(_inherited);
    fill->addWidget(_body);
    controller.setBodyContext(_body);

    // Created in stacking order: later ones lie on top.
    _topTabsView = new TopTabsView(_body);
    _editToolBar = new EditToolBar(_body);
    _bottomInfoBar = new BottomInfoBar(_body);
    _newNodeBar = new NewNodeBar(_body);
    _rightEditView = new RightEditView(_body);
    CustomFlyoutTargetBuilderOptions anchor;
    anchor.placementMode = FlyoutPlacementMode::automatic;
    anchor.constraints = BoxConstraints{.minWidth = CanvasContextMenu::minWidth};
    anchor.builder = [this](CustomFlyoutTargetBuilder *state, const CustomFlyoutTargetBuilderOptions::ShowFlyout &) {
        _labelCanvas = new LabelCanvas(
            _controller, [this](QPainter &painter, const QRectF &rect) { backgroundBuilder(painter, rect); },
            canvasDecoration(), state);
        _labelCanvas->canvas()->setInPlaceEditorFactory(&CvInlineTextField::create);
        return _labelCanvas.data();
    };
    _flyoutAnchor = new CustomFlyoutTargetBuilder(std::move(anchor), _body);
    _flyoutAnchor->setObjectName(QStringLiteral("CanvasFlyoutAnchor"));
    controller.setFlyoutAnchor(_flyoutAnchor);
    _canvasZoomBar = new CanvasZoomBar(controller, _body);
    _canvasZoomBar->setFixedSize(zoomBarSize);

    // A press in the editor on what takes no focus (a tool bar button, a greyed box, the zoom bar)
    // leaves the focus here, that is with the canvas, rather than with the window around it, where
    // the document's keys are nobody's.
    setFocusPolicy(Qt::ClickFocus);
    QCoreApplication::instance()->installEventFilter(this);
    connect(&controller, &InfiniteCanvasController::changed, this, &CorvanaView::followBackgroundImage);
    followBackgroundImage();
    // The editor speaks its controller's language, which the host sets: on a change every part
    // inside the view, shown or not, hears of it as Qt announces a language change.
    connect(&controller, &LabelCanvasController::localeChanged, this, [this] {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(this, &change);
    });
}

CorvanaView::~CorvanaView()
{
    applyFocusedField();
    // The controller may outlive the view.
    disconnect(&_controller, nullptr, this, nullptr);
}

void CorvanaView::applyFocusedField()
{
    // A field that holds the focus applies its value when it loses it: let it happen while the
    // whole view still stands, not while the window closes under it.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
}

void CorvanaView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is known for certain once the view shows in it.
    if (window() == _watchedWindow)
        return;
    if (_watchedWindow)
        _watchedWindow->removeEventFilter(this);
    _watchedWindow = window();
    _watchedWindow->installEventFilter(this);
}

bool CorvanaView::eventFilter(QObject *watched, QEvent *event)
{
    // The document's keys are no text for a box: a box would take Ctrl with the keypad's "+" or
    // Ctrl+Alt+0 as a character, and leave Ctrl+S to nobody, since the canvas is no parent of it.
    // The canvas runs its own; a key its in-place field left comes here on its way to the parents.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *receiver = static_cast<QWidget *>(watched);
        QWidget *canvas = _labelCanvas ? _labelCanvas->canvas() : nullptr;
        const bool inCanvas = canvas && (receiver == canvas || canvas->isAncestorOf(receiver));
        const bool inView = receiver == this || isAncestorOf(receiver);
        auto &key = *static_cast<QKeyEvent *>(event);
        if (inView && FluentTabView::isTabKey(key)) {
            // The tab strip's keys may take the user away from this tab: the value being typed is
            // applied and an in-place edit ends before the key goes on to the strip.
            leaveEdits();
        } else if (inView && !inCanvas && runDocumentShortcut(key)) {
            event->accept();
            return true;
        }
    }
    // The window (the view itself when it is one) is asked to close before it hides: the typed value is applied here, with every
    // bar and panel whole, rather than by the focus loss in the middle of the hiding.
    if (watched == _watchedWindow && event->type() == QEvent::Close)
        applyFocusedField();
    return QWidget::eventFilter(watched, event);
}

bool CorvanaView::runDocumentShortcut(const QKeyEvent &event)
{
    const std::optional<CanvasKeyEvent> record = InfiniteCanvas::toCanvasKeyEvent(event);
    if (!record)
        return false;
    const auto matching = [&record](CanvasKeyBindings bindings) {
        std::vector<CanvasKeyHandler> matched;
        for (auto &[activator, handler] : bindings) {
            if (CanvasListener::accepts(activator, *record))
                matched.push_back(std::move(handler));
        }
        return matched;
    };
    FluentNumberBox *box = focusedNumberBox();
    std::vector<CanvasKeyHandler> matched = matching(CorvanaAction::documentKeyMap(_controller));
    // A number box keeps no history of its own: Undo and Redo there are the document's, and the
    // number typed is one step of it.
    const std::vector<CanvasKeyHandler> history = box ? matching(CorvanaAction::historyKeyMap(_controller))
                                                      : std::vector<CanvasKeyHandler>();
    if (matched.empty() && history.empty())
        return false;
    // While a text is edited in place the keys are its field's: none acts on the document, and none
    // goes on to the window around the editor (whose Ctrl+N opens the new-label dialog).
    if (_controller.editingTextNode())
        return true;
    if (!history.empty()) {
        // Applied as leaving the box would, so that Undo takes back the number typed, as a press on
        // the Undo button does; the keyboard stays in the box.
        box->state().commitEntry();
        for (const CanvasKeyHandler &handler : history)
            handler(*record);
        return true;
    }
    // The keyboard stays in the box being typed in, so an entry the user has not finished is left
    // as it stands and the keys typed next go on with it (a window the key opens gives the keyboard
    // back to the box as it closes). A number the box would take as it stands is committed first,
    // as leaving the box would, so that a save or a print holds what the user sees; the fields of
    // text write every keystroke already.
    if (box)
        box->state().commitCompleteText();
    for (const CanvasKeyHandler &handler : matched)
        handler(*record);
    return true;
}

FluentNumberBox *CorvanaView::focusedNumberBox() const
{
    QWidget *focused = QApplication::focusWidget();
    return focused && isAncestorOf(focused) ? FluentNumberBox::of(focused) : nullptr;
}

void CorvanaView::leaveEdits()
{
    // The value being typed applies as leaving its box would, so the tab is left (or asked to close)
    // with the value the user sees; the keyboard stays in the box, where a close the user cancels
    // gives it back.
    if (FluentNumberBox *box = focusedNumberBox())
        box->state().commitEntry();
    _controller.endTextEditing();
}

void CorvanaView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus the view takes (a press on what takes none, a box left for a command) is the
    // canvas's, so the arrows, Delete and Undo go on acting on the selection.
    if (_labelCanvas)
        _labelCanvas->canvas()->setFocus(event->reason());
}

void CorvanaView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    _inherited->setGeometry(rect());
    layoutBody();
}

void CorvanaView::layoutBody()
{
    const int width = this->width();
    const int height = this->height();
    const int canvasTop = topTabsHeight + editToolBarHeight;
    const int bottom = height - bottomInfoBarHeight;
    _topTabsView->setGeometry(0, 0, width, topTabsHeight);
    _editToolBar->setGeometry(newNodeBarWidth, topTabsHeight, width - newNodeBarWidth, editToolBarHeight);
    _bottomInfoBar->setGeometry(0, bottom, width, bottomInfoBarHeight);
    _newNodeBar->setGeometry(0, topTabsHeight, newNodeBarWidth, bottom - topTabsHeight);
    _rightEditView->setGeometry(width - rightEditViewWidth, canvasTop, rightEditViewWidth, bottom - canvasTop);
    _flyoutAnchor->setGeometry(newNodeBarWidth, canvasTop, width - newNodeBarWidth - rightEditViewWidth,
                               bottom - canvasTop);
    _canvasZoomBar->setGeometry(QRect(QPoint(width - zoomBarInset.x() - zoomBarSize.width(),
                                             height - zoomBarInset.y() - zoomBarSize.height()),
                                      zoomBarSize));
}

void CorvanaView::backgroundBuilder(QPainter &painter, const QRectF &rect) const
{
    const double radius = 10 / _controller.getScale();
    QPainterPath rounded;
    rounded.addRoundedRect(rect, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipPath(rounded, Qt::IntersectClip);
    painter.fillPath(rounded, QColor::fromRgba(_controller.backgroundColor()));
    if (!_backgroundPicture.isNull()) {
        const QSizeF fitted = QSizeF(_backgroundPicture.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        const QRectF target(rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
        painter.drawImage(target, _backgroundPicture);
    }
    painter.restore();
}

void CorvanaView::followBackgroundImage()
{
    const std::shared_ptr<LvImage> &source = _controller.backgroundImage();
    if (source == _shownSource)
        return;
    _shownSource = source;
    _backgroundPicture = QImage();
    if (!source)
        return;
    // An unreadable background picture leaves the label's colour alone.
    whenAnswered(source->loadImage(), *this, [this, source](const LvImageFrame &frame) {
        if (source != _shownSource)
            return;
        _backgroundPicture = frame.image;
        if (_labelCanvas)
            _labelCanvas->canvas()->update();
    });
}
