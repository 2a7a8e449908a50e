/*
 * Lays out a scrolling strip of command buttons and five number boxes, then keeps both in step
 * with the controller. The constructor creates the widgets once, with the boxes disabled; each
 * later build only replaces options on those widgets, reading the selection, history and clipboard
 * anew. Button presses and box edits go out through callbacks to the controller or the host, and a
 * change comes back as another build. Focus leaving a box calls addChangeStack, which the value
 * callbacks here do not do themselves. Paste and the history buttons have extra triggers because
 * their state can change without a normal rebuild.
 */
#include "TopTabsView.h"

#include "bars/SelectionGeometry.h"
#include "bars/TopBarButtonLook.h"
#include "bars/TopTabFileButton.h"
#include "components/DividerBorder.h"
#include "components/LabelButton.h"
#include "components/LabelDivider.h"
#include "components/ScrollTabBar.h"
#include "components/TranslatedLabel.h"
#include "config/CorvanaTheme.h"
#include "delegate/CorvanaButtonDelegate.h"
#include "state/CorvanaAction.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include "label/LabelNumberBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int boxColumnGap = 10;
constexpr int boxGroupGap = 20;
constexpr int gapBeforeBoxes = 24;
constexpr int gapAfterBoxes = 20;

} // namespace

TopTabsView::TopTabsView(QWidget *parent)
    : LabelComponent(parent)
{
    setObjectName(QStringLiteral("TopTabsView"));
    setAutoFillBackground(true);
    fillBackground(this, Qt::white);
    _file = new TopTabFileButton;
    auto *strip = new ScrollTabBar(Qt::Horizontal, _file);
    const auto separator = [strip] { strip->addControl(new LabelDivider(separatorHeight)); };
    // The returned callback looks the controller up when the button is pressed, and passes this
    // bar as the caller's widget.
    const auto run = [this](void (*action)(CorvanaController &, QWidget *)) {
        return [this, action] { action(controller(), this); };
    };

    separator();
    strip->addControl(command(QStringLiteral("ic_file_add"), QStringLiteral("tbar_new"), QStringLiteral("tip_new"),
                              run(&CorvanaAction::onFileNewLabel)));
    strip->addControl(command(QStringLiteral("ic_file_open"), QStringLiteral("tbar_open"), QStringLiteral("tip_open"),
                              run(&CorvanaAction::onFileOpen)));
    strip->addControl(command(QStringLiteral("ic_file_save"), QStringLiteral("tbar_save"), QStringLiteral("tip_save"),
                              run(&CorvanaAction::onFileSave)));
    strip->addControl(command(QStringLiteral("ic_file_print"), QStringLiteral("tbar_print"),
                              QStringLiteral("tip_print"), run(&CorvanaAction::onFilePrint)));
    separator();
    // Undo, redo and the four clipboard buttons are kept in members because bBuild switches them
    // on and off; the other command buttons are not touched again.
    _undo = command(QStringLiteral("ic_edit_retreat"), QStringLiteral("tbar_undo"), QStringLiteral("tip_undo"),
                    [this] { CorvanaAction::onTBartUndo(controller()); });
    _redo = command(QStringLiteral("ic_edit_forward"), QStringLiteral("tbar_redo"), QStringLiteral("tip_redo"),
                    [this] { CorvanaAction::onTBarRedo(controller()); });
    strip->addControl(_undo);
    strip->addControl(_redo);
    separator();
    _cut = command(QStringLiteral("ic_edit_cutting.png"), QStringLiteral("tbar_cut"), QStringLiteral("tip_cut"),
                   [this] { controller().cut(controller().selection()); });
    _copy = command(QStringLiteral("ic_edit_copy.png"), QStringLiteral("tbar_copy"), QStringLiteral("tip_copy"),
                    [this] { controller().copy(controller().selection()); });
    _paste = command(QStringLiteral("ic_edit_affix.png"), QStringLiteral("tbar_paste"), QStringLiteral("tip_paset"),
                     [this] { controller().paste(); });
    _delete = command(QStringLiteral("ic_edit_delete.png"), QStringLiteral("tbar_delete"), QStringLiteral("tip_delete"),
                      [this] { controller().deleteSelection(); });
    for (LabelButton *button : {_cut.data(), _copy.data(), _paste.data(), _delete.data()})
        strip->addControl(button);
    separator();
    strip->addControl(command(QStringLiteral("ic_label_setting.png"), QStringLiteral("tbar_label_set"),
                              QStringLiteral("tip_label_set"), run(&CorvanaAction::onFileLabelSettings)));
    strip->addControl(command(QStringLiteral("ic_label_rotate"), QStringLiteral("tbar_label_rotate"),
                              QStringLiteral("tip_label_rotate"), [this] {
                                  CorvanaController &editor = controller();
                                  // The rotation runs first, so that the host is told only once
                                  // the setting has changed; without a host the action still runs.
                                  CorvanaAction::onTBarLabelRotate(editor);
                                  // The turn is a label setting: the host's record follows it.
                                  if (CorvanaButtonDelegate *host = editor.buttonDelegate())
                                      host->templateSettingsChange(editor);
                              }));
    separator();
    strip->addSpacing(gapBeforeBoxes);
    strip->addControl(buildBoxes());
    strip->addSpacing(gapAfterBoxes);

    auto *fill = new QVBoxLayout(this);
    // The border insets are 1 at the bottom and 0 elsewhere, which keeps the strip off the line
    // that paintEvent draws there. Both places use a default DividerBorder, so the room and the
    // line stay equal; a thicker line in paintEvent alone would run under the strip.
    fill->setContentsMargins(DividerBorder().insets().toMargins());
    fill->addWidget(strip);
}

void TopTabsView::paintEvent(QPaintEvent *event)
{
    LabelComponent::paintEvent(event);
    QPainter painter(this);
    DividerBorder().paint(painter, rect());
}

void TopTabsView::showEvent(QShowEvent *event)
{
    LabelComponent::showEvent(event);
    // Every open label shares one clipboard, which a copy in another tab changes while this one is
    // hidden and hears nothing of: Paste follows it as the bar shows again.
    if (buildCount() > 0)
        setDisabled(_paste, !controller().hasCopy());
}

LabelButton *TopTabsView::command(const QString &name, const QString &captionKey, const QString &tipKey,
                                  std::function<void()> action)
{
    LabelButtonOptions options = TopBarButtonLook::options(name, captionKey);
    options.onPressed = std::move(action);
    options.tooltipKey = tipKey;
    auto *button = new LabelButton(std::move(options));
    button->setObjectName(captionKey);
    return button;
}

// Skips a button already in the wanted state, since setOptions translates, sets limits and
// repaints even for equal options, and every build comes through here for six buttons.
void TopTabsView::setDisabled(LabelButton *button, bool disabled)
{
    if (button->options().disabled == disabled)
        return;
    LabelButtonOptions options = button->options();
    options.disabled = disabled;
    button->setOptions(std::move(options));
}

// Makes one caption and number box with value 0, disabled until a showBox call gives it limits,
// callbacks and a value. The two widgets have no parent yet; the grid in buildBoxes gives them
// one.
TopTabsView::Box TopTabsView::makeBox(const QString &name, const QString &captionKey, const QString &unit)
{
    const CorvanaTheme &look = CorvanaTheme::constant();
    Box made;
    made.caption = new TranslatedLabel(captionKey, look.textStyle(look.textColor, boxCaptionSize));
    made.caption->setFixedHeight(boxSize.height());
    made.caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelNumberBoxOptions options;
    options.settings = {.kind = NumberKind::real, .value = 0, .smallChange = 1, .largeChange = 10, .precision = 2};
    options.width = boxSize.width();
    options.height = boxSize.height();
    options.unit = unit;
    options.enabled = false;
    made.box = new LabelNumberBox(std::move(options));
    made.box->setObjectName(name);
    // Kept so that showBox can tell a fixed unit, here the degree sign, from a length, whose unit
    // it asks for at each build.
    made.unit = unit;
    return made;
}

QWidget *TopTabsView::buildBoxes()
{
    _x = makeBox(QStringLiteral("xBox"), QStringLiteral("tbar_x_axis"), QString());
    _width = makeBox(QStringLiteral("widthBox"), QStringLiteral("tbar_width"), QString());
    _y = makeBox(QStringLiteral("yBox"), QStringLiteral("tbar_y_axis"), QString());
    _height = makeBox(QStringLiteral("heightBox"), QStringLiteral("tbar_height"), QString());
    _rotation = makeBox(QStringLiteral("rotationBox"), QStringLiteral("tbar_rotate_angle"), QStringLiteral("°"));
    _rotation.caption->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    auto *boxes = new QWidget;
    auto *grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    // Spacing would be added on both sides of every gap column, so it is zero and columns 1, 3, 5
    // and 7 give the whole distance: 10 from a caption to its box, 20 to the next group.
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(rowGap);
    // Captions in columns 0 and 4, boxes in 2 and 6, the rotation in 8; the others are the gaps.
    for (const auto &[column, gap] :
         {std::pair(1, boxColumnGap), std::pair(3, boxGroupGap), std::pair(5, boxColumnGap), std::pair(7, boxGroupGap)})
        grid->setColumnMinimumWidth(column, gap);
    grid->addWidget(_x.caption, 0, 0);
    grid->addWidget(_x.box, 0, 2);
    grid->addWidget(_width.caption, 1, 0);
    grid->addWidget(_width.box, 1, 2);
    grid->addWidget(_y.caption, 0, 4);
    grid->addWidget(_y.box, 0, 6);
    grid->addWidget(_height.caption, 1, 4);
    grid->addWidget(_height.box, 1, 6);
    grid->addWidget(_rotation.caption, 0, 8);
    grid->addWidget(_rotation.box, 1, 8);
    return boxes;
}

void TopTabsView::showBox(const Box &box, double value, bool enabled, NumberValue min, NumberValue max,
                          std::function<void(double)> onChange, std::function<NumberValue(NumberValue)> onFocusLost)
{
    const CorvanaTheme &look = CorvanaTheme::constant();
    look.textStyle(enabled ? look.textColor : look.placeholderColor, boxCaptionSize).applyTo(box.caption);
    // The options are built from nothing rather than from the box's current ones, so size, unit
    // and steps must be repeated here or they would fall back to their defaults.
    LabelNumberBoxOptions options;
    options.settings = {.kind = NumberKind::real,
                        .value = value,
                        .smallChange = 1,
                        .largeChange = 10,
                        .precision = 2,
                        .min = min,
                        .max = max};
    // A box without a value changes nothing. The change republishes and so rebuilds the bar, which
    // gives the box new callbacks: the running one works on its own copy.
    options.callbacks.onChanged = [onChange = std::move(onChange)](NumberValue applied) {
        if (!applied)
            return;
        const std::function<void(double)> change = onChange;
        change(*applied);
    };
    options.callbacks.onFocusLost = std::move(onFocusLost);
    options.width = boxSize.width();
    options.height = boxSize.height();
    // A length box follows the current unit at every build, so its value, converted by the caller,
    // and its unit name must both come from the same controller state.
    options.unit = box.unit.isEmpty() ? CvUtils::unitName(controller()) : box.unit;
    options.enabled = enabled;
    box.box->setOptions(std::move(options));
}

void TopTabsView::bBuild()
{
    CorvanaController &editor = controller();
    // The connection doubles as the flag that it was made, which keeps repeated builds from adding
    // a further one each time.
    if (!_followsHistory) {
        // A step is often recorded after the change it holds was notified: Undo and Redo follow
        // the history itself, also when it moved while the tab was not shown.
        _followsHistory = connect(&editor, &InfiniteCanvasController::historyChanged, this,
                                  [this] { buildWhenShown(); });
    }
    setDisabled(_undo, !editor.canUndo());
    setDisabled(_redo, !editor.canRedo());
    const bool someSelected = editor.hasSelection();
    setDisabled(_cut, !someSelected);
    setDisabled(_copy, !someSelected);
    setDisabled(_paste, !editor.hasCopy());
    setDisabled(_delete, !someSelected);

    using namespace SelectionGeometry;
    // Each box shows the front-most of the nodes it sets: the height box skips text-like nodes,
    // whose height follows their text.
    const CanvasNodePtr reference = referenceNode(editor);
    // If a text-like node lies in front of another kind, reference is the text-like node and
    // heightReference the one behind it.
    const CanvasNodePtr heightReference = heightReferenceNode(editor);
    const auto shown = [&editor](double units) { return CvUtils::toUnit(units, editor); };
    const QPointF at = reference ? reference->offset() : QPointF();
    // Fetches one dimension of a node's size limit in the shown unit. The limit is passed as a
    // member function so that minimum and maximum share this code; no node, or no result from
    // shownLimit, gives no value for that bound.
    const auto side = [&editor](const CanvasNodePtr &node, QSizeF (InfiniteCanvasNode::*limit)() const,
                                bool width) -> NumberValue {
        const std::optional<QSizeF> bound = node ? shownLimit(((*node).*limit)(), editor) : std::nullopt;
        if (!bound)
            return std::nullopt;
        return width ? bound->width() : bound->height();
    };

    // Leaving a position box records the move; an emptied box shows the front-most node's value
    // again, which then reaches every selected node.
    const auto position = [this](bool x) {
        // The node is looked up when the box is left, not captured here, because the selection may
        // have changed since this build. The empty case returns before addChangeStack, so putting
        // a value back records no step by itself.
        return [this, x](NumberValue left) -> NumberValue {
            const CanvasNodePtr front = referenceNode(controller());
            if (!left)
                return front ? NumberValue(CvUtils::toUnit(x ? front->offset().x() : front->offset().y(), controller()))
                             : std::nullopt;
            controller().addChangeStack();
            return std::nullopt;
        };
    };
    // Leaving a size box records the resize and shows the size the node really took.
    const auto extent = [this](bool width) {
        // The argument is ignored: an emptied box records too and gets the real size back.
        // addChangeStack goes first, then the size is read. If 50 was typed and the node settled
        // at 40, the box is given 40.
        return [this, width](NumberValue) -> NumberValue {
            controller().addChangeStack();
            const CanvasNodePtr front = width ? referenceNode(controller()) : heightReferenceNode(controller());
            if (!front)
                return std::nullopt;
            const QSizeF taken = front->realSize();
            return CvUtils::toUnit(width ? taken.width() : taken.height(), controller());
        };
    };

    // The same distance holds on both sides of zero: a limit of 1000 lets X and Y run from -1000
    // to 1000.
    const double farthest = shownPositionLimit(editor);
    showBox(
        _x, reference ? shown(at.x()) : 0, someSelected, -farthest, farthest,
        [this](double value) { placeX(controller(), value); }, position(true));
    showBox(
        _y, reference ? shown(at.y()) : 0, someSelected, -farthest, farthest,
        [this](double value) { placeY(controller(), value); }, position(false));
    // The limits come from the front-most node alone, though the typed value is meant for the
    // whole selection.
    showBox(
        _width, reference ? shown(reference->realSize().width()) : 0, someSelected,
        side(reference, &InfiniteCanvasNode::minBundleSize, true),
        side(reference, &InfiniteCanvasNode::maxBundleSize, true),
        [this](double value) { resizeWidth(controller(), value); }, extent(true));
    // Text-like nodes alone: the box stands for no node, but still shows the front-most one's height.
    const CanvasNodePtr heightShown = heightReference ? heightReference : reference;
    // Two references are at work: heightShown supplies the number, heightReference the limits and
    // whether the box is enabled. With only text-like nodes selected the height is therefore
    // readable but greyed, and with neither reference it is 0.
    showBox(
        _height, heightShown ? shown(heightShown->realSize().height()) : 0, heightReference != nullptr,
        side(heightReference, &InfiniteCanvasNode::minBundleSize, false),
        side(heightReference, &InfiniteCanvasNode::maxBundleSize, false),
        [this](double value) { resizeHeight(controller(), value); }, extent(false));
    // The angle goes in and out without toUnit, because it is in degrees whatever the label's
    // length unit is.
    showBox(
        _rotation, reference ? reference->angle() : 0, someSelected, 0, 360,
        [this](double value) { turnTo(controller(), value); },
        [this](NumberValue left) -> NumberValue {
            const CanvasNodePtr front = referenceNode(controller());
            if (!left)
                return front ? NumberValue(front->angle()) : std::nullopt;
            controller().addChangeStack();
            return std::nullopt;
        });
}
