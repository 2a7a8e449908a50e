/*
 * Runs the formatting toolbar from a table of buttons, each stored with the tests that decide
 * whether it is enabled, lit or shown. Every bBuild reads the selection once and hands that
 * reading to the font boxes and the button tests, so they describe the same moment. A press goes
 * to the controller, directly or through CorvanaAction, and the button's look changes only at the
 * next build. The controls do not exist until the first bBuild, so code that needs them has to run
 * after it.
 */
#include "EditToolBar.h"

#include "EditToolBarSelection.h"
#include "components/DividerBorder.h"
#include "components/LabelButton.h"
#include "components/LabelDivider.h"
#include "components/ScrollTabBar.h"
#include "node/LvTextNode.h"
#include "pickers/LabelFontFamilyDropdown.h"
#include "pickers/LabelFontSizeDropdown.h"
#include "state/CorvanaAction.h"
#include "state/CorvanaController.h"
#include "utils/CvUtils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>

namespace {

using Test = std::function<bool(const EditToolBarSelection &)>;

bool anySelected(const EditToolBarSelection &read)
{
    return !read.selection.isEmpty();
}

bool anyText(const EditToolBarSelection &read)
{
    return !read.texts.isEmpty();
}

bool lastLocked(const EditToolBarSelection &read)
{
    // last() can be null, as with an empty selection, and then counts as not locked.
    return read.last() && read.last()->lock();
}

// A toggle of the front-most text's style.
Test textStyle(bool (*of)(const LvTextNode &text))
{
    // The parameter is a plain function pointer, so callers can pass only lambdas without
    // captures. Without a text in the selection the result is false and the button is not lit.
    return [of](const EditToolBarSelection &read) { return read.lastText() && of(*read.lastText()); };
}

} // namespace

EditToolBar::EditToolBar(QWidget *parent)
    : LabelComponent<>(parent)
{
    setObjectName(QStringLiteral("EditToolBar"));
    auto *fill = new QHBoxLayout(this);
    // The divider line along the bottom edge lies below the strip.
    fill->setContentsMargins(DividerBorder{.side = DividerBorderPosition::bottom}.insets().toMargins());
    _strip = new ScrollTabBar(Qt::Horizontal, nullptr, this);
    fill->addWidget(_strip);
}

void EditToolBar::makeControls()
{
    // The font picker asks the editor's host for its fonts as it is made, so the controls are made
    // at the first build, inside the editor.
    const EditToolBarSelection read = EditToolBarSelection::of(controller());
    _family = new LabelFontFamilyDropdown(familyOptions(read));
    _family->setObjectName(QStringLiteral("EditToolBarFontFamily"));
    _strip->addControl(_family);
    _strip->addSpacing(4);
    _size = new LabelFontSizeDropdown(sizeOptions(read));
    _size->setObjectName(QStringLiteral("EditToolBarFontSize"));
    _strip->addControl(_size);

    // run, call and turn wrap a command as a press handler. Each handler captures this and the
    // command by value, so it does not depend on these local helpers after makeControls returns,
    // and it asks for the controller at the moment of the press.
    const auto run = [this](void (*command)(CorvanaController &)) { return [this, command] { command(controller()); }; };
    const auto call = [this](void (LabelCanvasController::*command)()) {
        return [this, command] { (controller().*command)(); };
    };
    const auto turn = [this](double angle) { return [this, angle] { controller().selectionOffsetAngle(angle); }; };
    // Distribution evens out the gaps between nodes: with only two, both are outer ones and there
    // is none in between to move.
    const Test threeSelected = [](const EditToolBarSelection &read) { return read.selection.size() >= 3; };
    // These two ignore the reading passed to them and ask about the bar's own nodes(), since the
    // answer depends on the layers of the canvas and not on text or style.
    const Test forward = [this](const EditToolBarSelection &) { return canMoveForward(); };
    const Test backward = [this](const EditToolBarSelection &) { return canMoveBackward(); };

    // The left margin is 17 for the first button of a group and 10 for those after it; the last
    // one before a divider adds 17 on its right. A button added at either end of a group has to
    // take over that margin.
    addIconButton(QStringLiteral("ic_style_bold"), QStringLiteral("tip_bold"), {17, 0, 0, 0},
                  run(&CorvanaAction::toggleBold), anyText, textStyle([](const LvTextNode &t) { return t.bold(); }));
    addIconButton(QStringLiteral("ic_style_italic"), QStringLiteral("tip_italic"), {10, 0, 0, 0},
                  run(&CorvanaAction::toggleItalic), anyText, textStyle([](const LvTextNode &t) { return t.italic(); }));
    // Underline and strike-through are two values of one decoration, so for a given text at most
    // one of these two buttons is lit.
    addIconButton(QStringLiteral("ic_style_under"), QStringLiteral("tip_underline"), {10, 0, 0, 0},
                  run(&CorvanaAction::toggleUnderline), anyText,
                  textStyle([](const LvTextNode &t) { return t.decoration() == NodeTextDecoration::Underline; }));
    addIconButton(QStringLiteral("ic_style_del"), QStringLiteral("tip_through"), {10, 0, 0, 0},
                  run(&CorvanaAction::toggleStrikeThrough), anyText,
                  textStyle([](const LvTextNode &t) { return t.decoration() == NodeTextDecoration::Through; }));
    addIconButton(QStringLiteral("ic_style_revert"), QStringLiteral("tip_highlight_font"), {10, 0, 17, 0},
                  run(&CorvanaAction::toggleReverse), anyText,
                  textStyle([](const LvTextNode &t) { return t.reverse(); }));
    addDivider();
    addIconButton(QStringLiteral("ic_aligning_left"), QStringLiteral("menu_align_left"), {17, 0, 0, 0},
                  call(&LabelCanvasController::alignLeft), anySelected);
    addIconButton(QStringLiteral("ic_aligning_right"), QStringLiteral("menu_algin_right"), {10, 0, 0, 0},
                  call(&LabelCanvasController::alignRight), anySelected);
    addIconButton(QStringLiteral("ic_aligning_top"), QStringLiteral("menu_algin_top"), {10, 0, 0, 0},
                  call(&LabelCanvasController::alignTop), anySelected);
    addIconButton(QStringLiteral("ic_aligning_bottom"), QStringLiteral("menu_algin_bottom"), {10, 0, 0, 0},
                  call(&LabelCanvasController::alignBottom), anySelected);
    addIconButton(QStringLiteral("ic_aligning_h_center"), QStringLiteral("menu_algin_horizontal_center"), {10, 0, 0, 0},
                  call(&LabelCanvasController::alignCenterHorizontal), anySelected);
    addIconButton(QStringLiteral("ic_aligning_w_center"), QStringLiteral("menu_algin_vertical_center"), {10, 0, 0, 0},
                  call(&LabelCanvasController::alignCenterVertical), anySelected);
    addIconButton(QStringLiteral("ic_aligning_distribute_horizontally"), QStringLiteral("menu_horizontal_distribution"),
                  {10, 0, 0, 0}, call(&LabelCanvasController::alignSpaceBetweenHorizontal), threeSelected);
    addIconButton(QStringLiteral("ic_aligning_distribute_vertically"), QStringLiteral("menu_vertical_distribution"),
                  {10, 0, 17, 0}, call(&LabelCanvasController::alignSpaceBetweenVertical), threeSelected);
    addDivider();
    addIconButton(QStringLiteral("ic_layer_forward"), QStringLiteral("menu_layers_send_forward"), {17, 0, 0, 0},
                  call(&InfiniteCanvasController::sendForward), forward);
    addIconButton(QStringLiteral("ic_layer_backward"), QStringLiteral("menu_layers_send_backward"), {10, 0, 0, 0},
                  call(&InfiniteCanvasController::sendBackward), backward);
    // Bringing to the front shares its test with one step forward, and sending to the back with
    // one step backward, so each pair is enabled and disabled together.
    addIconButton(QStringLiteral("ic_layer_front"), QStringLiteral("menu_layers_bring_front"), {10, 0, 0, 0},
                  call(&InfiniteCanvasController::bringToFront), forward);
    addIconButton(QStringLiteral("ic_layer_back"), QStringLiteral("menu_layers_send_back"), {10, 0, 17, 0},
                  call(&InfiniteCanvasController::sendToBack), backward);
    addDivider();
    addIconButton(QStringLiteral("ic_rotate_clockwise_90"), QStringLiteral("tip_turn_right_90"), {17, 0, 0, 0},
                  turn(90), anySelected);
    addIconButton(QStringLiteral("ic_rotate_clockwise_180"), QStringLiteral("tip_turn_right_180"), {10, 0, 0, 0},
                  turn(180), anySelected);
    addIconButton(QStringLiteral("ic_rotate_anticlockwise"), QStringLiteral("tip_turn_left_90"), {10, 0, 17, 0},
                  turn(-90), anySelected);
    addDivider();
    // A tooltip is fixed when its button is made: one button says "Lock", the other "Unlock".
    addIconButton(QStringLiteral("ic_layer_lock"), QStringLiteral("menu_lock"), {17, 0, 20, 0},
                  run(&CorvanaAction::toggleLock), anySelected, lastLocked,
                  [](const EditToolBarSelection &read) { return !lastLocked(read); });
    addIconButton(QStringLiteral("ic_layer_lock"), QStringLiteral("menu_unlock"), {17, 0, 20, 0},
                  run(&CorvanaAction::toggleLock), anySelected, lastLocked, lastLocked);
}

void EditToolBar::addIconButton(const QString &name, const QString &tooltipKey, QMargins margin,
                                std::function<void()> press, Test enabled, Test selected, Test shown)
{
    // Whether a selected test was given is read here, before the test is moved into the table at
    // the end; an empty one marks a plain command button.
    LabelButtonOptions options = iconButtonPictures(name, static_cast<bool>(selected));
    options.onPressed = std::move(press);
    options.iconSize = QSize(iconSize, iconSize);
    // No fill in any state, under the pointer and pressed too: the pictures alone show the state,
    // so a toggle the pointer rests on does not look on once an undo turned it off.
    options.disabledFillColor = Qt::transparent;
    options.hoverColor = Qt::transparent;
    options.highlightColor = Qt::transparent;
    options.margin = margin;
    options.tooltipKey = tooltipKey;
    // Disabled until the first pass over the table: bBuild sets the real state right after
    // makeControls returns.
    options.disabled = true;
    auto *button = new LabelButton(std::move(options));
    button->setObjectName(name);
    _strip->addControl(button);
    _buttons.append({button, name, std::move(enabled), std::move(selected), std::move(shown)});
}

void EditToolBar::addDivider()
{
    _strip->addControl(new LabelDivider(dividerHeight));
}

// The hidden check is what tells the two lock buttons apart, as they share a name. isHidden
// reflects what bBuild last set, even while the bar's window is not on screen. An unknown name
// gives null.
LabelButton *EditToolBar::button(const QString &name) const
{
    for (const IconButton &entry : _buttons) {
        if (entry.name == name && !entry.button->isHidden())
            return entry.button;
    }
    return nullptr;
}

// Used both to make the box and to update it on every build, so the callback and sizes are passed
// again each time along with the current font.
LabelFontFamilyDropdownOptions EditToolBar::familyOptions(const EditToolBarSelection &read)
{
    return {.controller = &controller(),
            .width = familySize.width(),
            .height = double(familySize.height()),
            .currentFont = read.fontFamily,
            .disabled = !read.hasFontTargets(),
            .onChanged = [this](const LvFontFamilyPtr &font) { changeFamily(font); }};
}

// This box takes an enabled flag where the font family box takes a disabled one, so the same test
// appears here without the negation.
LabelFontSizeDropdownOptions EditToolBar::sizeOptions(const EditToolBarSelection &read)
{
    return {.width = fontSizeBoxSize.width(),
            .height = double(fontSizeBoxSize.height()),
            .value = read.fontSize,
            .onChanged = [this](std::optional<double> size) { applySize(size); },
            .onFocusLost = [this](std::optional<double> size) { return sizeFocusLost(size); },
            .enabled = read.hasFontTargets()};
}

void EditToolBar::bBuild()
{
    // The family box doubles as the marker that the controls exist. Without this check each build
    // would add another full set to the strip.
    if (!_family)
        makeControls();
    const EditToolBarSelection read = EditToolBarSelection::of(controller());
    _family->setOptions(familyOptions(read));
    _size->setOptions(sizeOptions(read));
    for (IconButton &entry : _buttons) {
        // A button without a shown test is visible at every build.
        entry.button->setVisible(!entry.shown || entry.shown(read));
        // The button's own options are taken, changed in two fields and put back, so the handler,
        // pictures and margin from addIconButton survive the update.
        LabelButtonOptions options = entry.button->options();
        options.disabled = !entry.enabled(read);
        options.selected = entry.selected && entry.selected(read);
        entry.button->setOptions(std::move(options));
    }
}

void EditToolBar::changeFamily(const LvFontFamilyPtr &font)
{
    if (!font)
        return;
    // Read afresh at the moment of the choice and not kept from the last build. If the selection
    // has no single family to report, current is null and the chosen font is simply applied.
    const LvFontFamilyPtr current = EditToolBarSelection::of(controller()).fontFamily;
    // Compares identities and not pointers, so two separate objects for the same font count as the
    // same choice.
    const bool same = current
                      && LabelFontFamilyDropdown::identityOf(*current) == LabelFontFamilyDropdown::identityOf(*font);
    // Choosing the font the selection already has takes it back to the default font.
    if (same)
        controller().selectionTextStyle({.removeFamily = true});
    else
        controller().selectionTextStyle({.fontFamily = font});
}

// An emptied box changes nothing, and a size outside the picker's range is pulled to the nearest
// limit. addChange is off so that applying a size records no step of its own; sizeFocusLost adds
// one when the edit ends, however many sizes were applied before it.
void EditToolBar::applySize(std::optional<double> size)
{
    if (!size)
        return;
    controller().selectionTextStyle(
        {.addChange = false,
         .fontSize = std::clamp(*size, double(LabelFontSizeDropdown::minSize), double(LabelFontSizeDropdown::maxSize))});
}

std::optional<double> EditToolBar::sizeFocusLost(std::optional<double> size)
{
    // An emptied box shows the selection's size again; a size typed in is recorded once, here.
    if (!size)
        return EditToolBarSelection::of(controller()).fontSize;
    // The size itself was already applied by applySize, so only the recording is left to do.
    // Returning none gives the box no replacement value.
    controller().addChangeStack();
    return std::nullopt;
}

bool EditToolBar::canMoveForward() const
{
    const auto &own = nodes();
    // nodes() can come back unset, which counts as not movable. The list is copied because
    // CorvanaAction takes canvas node pointers, and a QList of another pointer type does not
    // convert by itself.
    return own && CorvanaAction::canMoveForward(controller(), QList<CanvasNodePtr>(own->cbegin(), own->cend()));
}

bool EditToolBar::canMoveBackward() const
{
    const auto &own = nodes();
    return own && CorvanaAction::canMoveBackward(controller(), QList<CanvasNodePtr>(own->cbegin(), own->cend()));
}

void EditToolBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The line falls into the bottom margin that the constructor keeps free, so the strip does not
    // cover it.
    DividerBorder{.side = DividerBorderPosition::bottom}.paint(painter, rect());
}
