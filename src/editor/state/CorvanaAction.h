#pragma once
// The editor's commands as the bars, the file menu and the keyboard call them: file commands go to
// the host, editing commands to the controller. A command does not ask whether it makes sense now;
// the bars decide when their controls are enabled.

#include "CanvasInput.h"
#include "LabelEnums.h"
#include "delegate/WillNewNodeInfo.h"

#include <QFuture>
#include <QStringList>

#include <optional>

class CorvanaController;
class QWidget;

namespace CorvanaAction {

// Asks the host for the creation request first; without an answer builds it here: a material or a
// symbol needs `material`, a shape needs `shapeType`, an image only ever comes from the host. The
// result replaces what was armed (none disarms).
void onNewNodeBar(CorvanaController &controller, NodeCode code, const std::optional<WillNewMaterial> &material = {},
                  std::optional<LvShapeNodeType> shapeType = {});

void onFileNewLabel(CorvanaController &controller, QWidget *context);
void onFileOpen(CorvanaController &controller, QWidget *context);
void onFileSave(CorvanaController &controller, QWidget *context);
// 0 a local copy, 1 a cloud copy, 2 a JPG image, 3 a PNG image, 4 a PDF.
void onFileSaveAs(CorvanaController &controller, int index);
void onFilePrint(CorvanaController &controller, QWidget *context);
void onFileLabelSettings(CorvanaController &controller, QWidget *context);
void onFileOptions(CorvanaController &controller, QWidget *context);
void onFileExit(CorvanaController &controller, QWidget *context);
// The titles the file menu lists as recently opened.
QFuture<QStringList> builderRecentlyOpened(CorvanaController &controller);
// An index into the list last built.
void onFileRecentlyOpened(CorvanaController &controller, int index);
QStringList builderHelpItems(CorvanaController &controller);

// Between no turn and one quarter turn; the label's sides swap and the view is fitted again.
void onTBarLabelRotate(CorvanaController &controller);
void onTBartUndo(CorvanaController &controller);
void onTBarRedo(CorvanaController &controller);

// The front-most selected text decides; every selected text follows it, in one undo step.
void toggleBold(CorvanaController &controller);
void toggleItalic(CorvanaController &controller);
void toggleUnderline(CorvanaController &controller);
void toggleStrikeThrough(CorvanaController &controller);
void toggleReverse(CorvanaController &controller);
// Every selected node takes the opposite of the front-most one's lock, in one undo step.
void toggleLock(CorvanaController &controller);

// Depth commands apply to one node alone: true when `nodes` is exactly one node of the label that
// is not already the front-most (forward) or the back-most (backward).
bool canMoveForward(const CorvanaController &controller, const QList<CanvasNodePtr> &nodes);
bool canMoveBackward(const CorvanaController &controller, const QList<CanvasNodePtr> &nodes);

// The document's keys: new, open, save, print and the zoom. They also act while the keyboard is
// anywhere else in the editor, once a box being typed in has applied its value (CorvanaView).
CanvasKeyBindings documentKeyMap(CorvanaController &controller);
// Undo and redo. They also act while the keyboard is in a number box, once it has applied its
// value as leaving it would: the box keeps no history of its own (CorvanaView).
CanvasKeyBindings historyKeyMap(CorvanaController &controller);
// The editor's keys after the canvas's own, in the order they are tried: the editing keys, the
// document's, the arrows, the text styles and the quarter turn.
CanvasKeyBindings keyMap(CorvanaController &controller);

} // namespace CorvanaAction
