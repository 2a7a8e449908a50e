/*
 * Translates bar, menu and key commands into calls on the controller or on the host's button
 * delegate, and builds the key maps that reach them. File commands go through the delegate and do
 * nothing when none is set. The text toggles read the front-most text through frontText() and send
 * the opposite value to the whole selection. keyMap() starts with the editing keys and takes in
 * historyKeyMap() and documentKeyMap(); the handlers hold the controller by reference.
 */
#include "CorvanaAction.h"

#include "CorvanaController.h"
#include "delegate/CorvanaButtonDelegate.h"
#include "delegate/CorvanaNodeDelegate.h"

#include "WhenAnswered.h"
#include "node/LvTextNode.h"

namespace CorvanaAction {

namespace {

// The front-most selected node of the engine's text family, or none.
LvTextNode *frontText(const CorvanaController &controller)
{
    // Walks from the end because the front-most node comes last. Selected nodes of other kinds are
    // skipped, so a text below a selected picture can still decide.
    const QList<CanvasNodePtr> selected = controller.selection();
    for (auto node = selected.crbegin(); node != selected.crend(); ++node) {
        if (auto *text = dynamic_cast<LvTextNode *>(node->get()))
            return text;
    }
    return nullptr;
}

template<class Forward>
void withButtons(CorvanaController &controller, Forward forward)
{
    if (CorvanaButtonDelegate *host = controller.buttonDelegate())
        forward(*host);
}

CanvasKeyActivator ctrl(int key, bool repeats = false, bool keypad = false)
{
    return CanvasKeyActivator{.trigger = key, .control = true, .keypad = keypad, .includeRepeats = repeats};
}

// The handler captures the controller by reference, so it must not outlive the controller. The
// command is a plain function pointer: a lambda passed here may not capture anything.
auto run(CorvanaController &c, void (*command)(CorvanaController &))
{
    return [&c, command](const CanvasKeyEvent &) { command(c); };
}

} // namespace

// The returned future is dropped: the arming may happen later, once the host has answered, and the
// caller is not told.
void onNewNodeBar(CorvanaController &controller, NodeCode code, const std::optional<WillNewMaterial> &material,
                  std::optional<LvShapeNodeType> shapeType)
{
    controller.onNewNodeBar(code, NewNodeRequest{.material = material, .shapeType = shapeType});
}

void onFileNewLabel(CorvanaController &controller, QWidget *context)
{
    withButtons(controller, [context](CorvanaButtonDelegate &host) { host.onPressedNewLabel(context); });
}

void onFileOpen(CorvanaController &controller, QWidget *context)
{
    withButtons(controller, [context](CorvanaButtonDelegate &host) { host.onPressedOpenLabel(context); });
}

void onFileSave(CorvanaController &controller, QWidget *context)
{
    withButtons(controller, [context](CorvanaButtonDelegate &host) { host.onPressedSave(context); });
}

void onFileSaveAs(CorvanaController &controller, int index)
{
    withButtons(controller, [index](CorvanaButtonDelegate &host) { host.onPressedSaveAsItem(index); });
}

void onFilePrint(CorvanaController &controller, QWidget *context)
{
    withButtons(controller, [context](CorvanaButtonDelegate &host) { host.onPressedPrint(context); });
}

// The lambda runs before this call returns, so capturing the controller by reference is enough.
void onFileLabelSettings(CorvanaController &controller, QWidget *context)
{
    withButtons(controller, [context, &controller](CorvanaButtonDelegate &host) {
        host.onPressedLabelSetting(context, controller);
    });
}

void onFileOptions(CorvanaController &controller, QWidget *context)
{
    withButtons(controller, [context](CorvanaButtonDelegate &host) { host.onPressedOptions(context); });
}

void onFileExit(CorvanaController &controller, QWidget *context)
{
    withButtons(controller, [context](CorvanaButtonDelegate &host) { host.onPressedExit(context); });
}

// Without a host the future is already finished with an empty list, so the caller can wait on it
// the same way in both cases.
QFuture<QStringList> builderRecentlyOpened(CorvanaController &controller)
{
    if (CorvanaButtonDelegate *host = controller.buttonDelegate())
        return host->builderRecentlyOpened();
    return QtFuture::makeReadyFuture(QStringList());
}

void onFileRecentlyOpened(CorvanaController &controller, int index)
{
    withButtons(controller, [index](CorvanaButtonDelegate &host) { host.onPressedRecentlyOpened(index); });
}

QStringList builderHelpItems(CorvanaController &controller)
{
    CorvanaButtonDelegate *host = controller.buttonDelegate();
    return host ? host->builderHelpItems() : QStringList();
}

// A turn of 1 becomes 0, and any other becomes 1. From 0 to 1 the difference is odd and
// updateTemplate() swaps the sides; from 3 to 1 it is even and they stay.
void onTBarLabelRotate(CorvanaController &controller)
{
    controller.updateTemplate(TemplateUpdate{.quarterTurns = controller.quarterTurns() == 1 ? 0 : 1});
}

void onTBartUndo(CorvanaController &controller)
{
    controller.undo();
}

void onTBarRedo(CorvanaController &controller)
{
    controller.redo();
}

// Only the bold field is filled in, so the other styles of each text stay as they are. With the
// front text bold and another one plain, both end plain. Without a selected text nothing happens.
void toggleBold(CorvanaController &controller)
{
    if (const LvTextNode *front = frontText(controller))
        controller.selectionTextStyle({.bold = !front->bold()});
}

void toggleItalic(CorvanaController &controller)
{
    if (const LvTextNode *front = frontText(controller))
        controller.selectionTextStyle({.italic = !front->italic()});
}

// Underline and strike-through share one decoration value, so a text has one or the other:
// underlining a struck-through text replaces the line through it.
void toggleUnderline(CorvanaController &controller)
{
    if (const LvTextNode *front = frontText(controller)) {
        const bool underlined = front->decoration() == NodeTextDecoration::Underline;
        controller.selectionTextStyle(
            {.decoration = underlined ? NodeTextDecoration::None : NodeTextDecoration::Underline});
    }
}

void toggleStrikeThrough(CorvanaController &controller)
{
    if (const LvTextNode *front = frontText(controller)) {
        const bool through = front->decoration() == NodeTextDecoration::Through;
        controller.selectionTextStyle(
            {.decoration = through ? NodeTextDecoration::None : NodeTextDecoration::Through});
    }
}

void toggleReverse(CorvanaController &controller)
{
    if (const LvTextNode *front = frontText(controller))
        controller.selectionTextStyle({.reverse = !front->reverse()});
}

// The last selected node sets the direction: with locks false, true the last one is locked, so
// both are unlocked. Listeners are told and the step is recorded once after the loop, not for each
// node, or undo would have to go back node by node.
void toggleLock(CorvanaController &controller)
{
    const QList<CanvasNodePtr> selected = controller.selection();
    const bool locked = !selected.isEmpty() && selected.last()->lock();
    for (const CanvasNodePtr &node : selected)
        node->update({.lock = !locked});
    controller.notifyListeners();
    controller.addChangeStack(true);
}

// indexOf gives -1 for a node that is not in the label, which the lower bound rejects. With three
// nodes, those at 0 and 1 can move forward and the one at 2 cannot.
bool canMoveForward(const CorvanaController &controller, const QList<CanvasNodePtr> &nodes)
{
    if (nodes.size() != 1)
        return false;
    const qsizetype index = controller.nodes().indexOf(nodes.first());
    return index >= 0 && index < controller.nodes().size() - 1;
}

// A node not in the label gives -1 and the back-most one 0, so one comparison rules out both.
bool canMoveBackward(const CorvanaController &controller, const QList<CanvasNodePtr> &nodes)
{
    return nodes.size() == 1 && controller.nodes().indexOf(nodes.first()) > 0;
}

CanvasKeyBindings documentKeyMap(CorvanaController &c)
{
    // bodyContext() is asked when the key is pressed, not when the map is built, so the command
    // gets the widget current at that moment.
    const auto host = [&c](void (*command)(CorvanaController &, QWidget *)) {
        return [&c, command](const CanvasKeyEvent &) { command(c, c.bodyContext()); };
    };
    const auto ctrlAlt = [](int key, bool keypad) {
        return CanvasKeyActivator{.trigger = key, .control = true, .alt = true, .keypad = keypad};
    };
    const auto zoomOut = run(c, [](CorvanaController &e) { e.zoomOut(); });
    const auto zoomIn = run(c, [](CorvanaController &e) { e.zoomIn(); });
    const auto fit = run(c, [](CorvanaController &e) { e.zoomReset(); });
    // Keypad and main keys are separate activators, so minus, plus and zero are listed for both.
    // Only the zoom steps ask for repeats; the file commands and the zoom reset leave them out, so
    // holding the key does not run them over and over.
    CanvasKeyBindings map = {
        {ctrl(Qt::Key_N), host(&onFileNewLabel)},
        {ctrl(Qt::Key_O), host(&onFileOpen)},
        {ctrl(Qt::Key_S), host(&onFileSave)},
        {ctrl(Qt::Key_P), host(&onFilePrint)},
        {ctrl(Qt::Key_Minus, true), zoomOut},
        {ctrl(Qt::Key_Minus, true, true), zoomOut},
        {ctrl(Qt::Key_Equal, true), zoomIn},
        {ctrl(Qt::Key_Plus, true, true), zoomIn},
        // "Ctrl +" as the shortcut list writes it: the main "+" key, shifted (Ctrl+Shift+= on a US
        // keyboard) or not (where "+" has a key of its own).
        {ctrl(Qt::Key_Plus, true), zoomIn},
        {CanvasKeyActivator{.trigger = Qt::Key_Plus, .control = true, .shift = true, .includeRepeats = true}, zoomIn},
        // And its pair: the main minus key shifted (the underscore on a US keyboard) zooms out.
        {CanvasKeyActivator{.trigger = Qt::Key_Underscore, .control = true, .shift = true, .includeRepeats = true},
         zoomOut},
        {ctrlAlt(Qt::Key_0, false), fit},
        {ctrlAlt(Qt::Key_0, true), fit},
    };
    return map;
}

CanvasKeyBindings historyKeyMap(CorvanaController &c)
{
    return {
        {ctrl(Qt::Key_Z), run(c, &onTBartUndo)},
        {ctrl(Qt::Key_Y), run(c, &onTBarRedo)},
    };
}

CanvasKeyBindings keyMap(CorvanaController &c)
{
    using Pan = void (LabelCanvasController::*)(bool, std::optional<double>);
    CanvasKeyBindings map = {
        {ctrl(Qt::Key_A), run(c, [](CorvanaController &e) { e.selectAll(); })},
        {ctrl(Qt::Key_C), run(c, [](CorvanaController &e) { e.copy(e.selection()); })},
        {ctrl(Qt::Key_X), run(c, [](CorvanaController &e) { e.cut(e.selection()); })},
        {ctrl(Qt::Key_V), run(c, [](CorvanaController &e) { e.paste(); })},
    };
    // Bindings are appended, and an earlier one with the same key stays in front. Moving these
    // blocks would change which binding is tried first.
    for (auto &binding : historyKeyMap(c))
        map.push_back(std::move(binding));
    for (auto &binding : documentKeyMap(c))
        map.push_back(std::move(binding));
    // The arrows move on each repeat and on the release, so a held key records one undo step.
    const std::pair<int, Pan> arrows[] = {{Qt::Key_Up, &LabelCanvasController::panSelectionUp},
                                          {Qt::Key_Down, &LabelCanvasController::panSelectionDown},
                                          {Qt::Key_Right, &LabelCanvasController::panSelectionRight},
                                          {Qt::Key_Left, &LabelCanvasController::panSelectionLeft}};
    // Two rounds bind each arrow plain and with Ctrl. The plain one passes no range and leaves the
    // step to the pan function; with Ctrl the step is 0.05 times the template scale, so 0.4 at a
    // scale of 8. The value is captured when the map is built: a map built before a change of
    // scale keeps the old step.
    for (const bool fine : {false, true}) {
        const std::optional<double> range = fine ? std::optional(0.05 * c.templateScale()) : std::nullopt;
        for (const auto &[key, pan] : arrows) {
            // The first argument is true for the release alone; that is how the pan function
            // learns that the key was let go.
            map.emplace_back(
                CanvasKeyActivator{.trigger = key, .control = fine, .includeRepeats = true, .singleActivator = true},
                [&c, pan, range](const CanvasKeyEvent &event) {
                    (c.*pan)(event.kind == CanvasKeyEvent::Kind::Release, range);
                });
        }
    }
    map.emplace_back(ctrl(Qt::Key_B), run(c, &toggleBold));
    map.emplace_back(ctrl(Qt::Key_I), run(c, &toggleItalic));
    map.emplace_back(ctrl(Qt::Key_U), run(c, &toggleUnderline));
    // Adds a quarter turn to the angle of each selected node. The sum is wrapped, so four presses
    // end where they began.
    map.emplace_back(ctrl(Qt::Key_T), run(c, [](CorvanaController &e) { e.selectionOffsetAngle(90); }));
    return map;
}

} // namespace CorvanaAction
