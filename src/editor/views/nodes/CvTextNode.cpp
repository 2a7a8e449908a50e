/*
 * Adds inline editing to the engine's text node. startDoubleTapEdit loads the node's text into the
 * controller and asks for focus, setEditedText writes each edit back to the node, and losing focus
 * adds to the host's change stack. continueEditing carries a running edit over from another node.
 * dispose frees the controller and focus node together, so the editing methods test the controller
 * before using it.
 */
#include "CvTextNode.h"

#include "utils/CvNodeLabel.h"
#include "CvSideHandles.h"
#include "CvTextRecord.h"
#include "LabelLocalizationsDelegate.h"
#include "font/FontRegistry.h"
#include "state/LabelCanvasController.h"

CvTextNode::CvTextNode(const Options &options)
    : LvTextNode(options),
      _textController(std::make_unique<CvTextEditingController>()),
      _textFocusNode(std::make_unique<CvFocusNode>())
{
    connect(_textFocusNode.get(), &CvFocusNode::focusChanged, this, &CvTextNode::textFocusNodeListener);
}

CvTextNode::~CvTextNode() = default;

std::shared_ptr<CvTextNode> CvTextNode::formJson(const Json &record)
{
    Options options = CvTextRecord::readOptions(
        record, {.permissions = CvNodeJson::Permissions::Required, .reverseRequired = true, .defaultFontSize = 20.0});
    options.text = CvNodeJson::requiredString(record, "text");
    return std::make_shared<CvTextNode>(options);
}

CanvasNodePtr CvTextNode::copy(const LabelCanvasController &controller, const QString &key) const
{
    Options options = copiedOptions(controller, key);
    CvNodeLabel::makeCopyOptions(options.node, controller.nodes(), *this, vlTr(QStringLiteral("new_text")));
    return std::make_shared<CvTextNode>(options);
}

std::optional<QString> CvTextNode::fontFamily() const
{
    const std::optional<QString> family = LvTextNode::fontFamily();
    // A stored empty name counts as no font, so both cases use the registry's default.
    if (family && !family->isEmpty())
        return family;
    return FontRegistry::defaultFamily();
}

std::optional<NodeDesktopDragDecoration> CvTextNode::buttonDecoration() const
{
    NodeDesktopDragDecoration decoration = CvSideHandles::decoration();
    // The handles go while editing, but the decoration itself and its badge position stay.
    if (_isEditing)
        decoration.handlePositions = std::set<NodeDecorationPosition>{};
    return decoration;
}

void CvTextNode::setEditing(bool editing)
{
    if (_isEditing == editing)
        return;
    _isEditing = editing;
    notifyListeners();
}

void CvTextNode::startDoubleTapEdit()
{
    if (!_textController)
        return; // disposed
    _isEditing = true;
    _textFocusNode->requestFocus();
    const QString shown = text();
    // The whole text is selected, so typing replaces it; a second call while editing selects it
    // all again.
    _textController->setValue(shown, 0, static_cast<int>(shown.size()));
    notifyListeners();
}

void CvTextNode::setEditedText(const QString &edited, int cursorPosition)
{
    // The controller is updated before the comparison, so a cursor move without a text change is
    // still kept.
    if (_textController)
        _textController->setValue(edited, cursorPosition, cursorPosition);
    if (edited == text())
        return;
    setText(edited);
    notifyListeners();
}

void CvTextNode::continueEditing(const CvTextNode &edited)
{
    const CvTextEditingController *shown = edited.textController();
    if (!_textController || !shown)
        return; // disposed
    _isEditing = true;
    const QString restored = text();
    // Both ends are followed from the text the other node's editor showed to this node's text,
    // which may differ.
    _textController->setValue(restored,
                              CvTextEditingController::followedPosition(shown->text(), restored, shown->selectionStart()),
                              CvTextEditingController::followedPosition(shown->text(), restored, shown->selectionEnd()));
    notifyListeners();
}

double CvTextNode::cursorWidth() const
{
    const LabelCanvasController *host = controller();
    // Dividing by the scale keeps the cursor equally wide on screen: 1 unit at scale 2, 4 at 0.5.
    return host ? 2 / host->getScale() : 2;
}

QRectF CvTextNode::inPlaceEditorRect() const
{
    const QSizeF size = realSize();
    return QRectF(0, 0, size.width() + cursorWidth() + 1, size.height());
}

void CvTextNode::paint(QPainter &painter) const
{
    const LabelCanvasController *host = controller();
    // The inline editor shows the text meanwhile, so painting it here too would double it. A
    // screenshot still needs the node's own painting.
    if (_isEditing && host && !host->screenshotting())
        return;
    LvTextNode::paint(painter);
}

void CvTextNode::textFocusNodeListener()
{
    // The signal also comes when focus is gained; only its loss adds to the change stack, so a run
    // of typing is one entry.
    if (_textFocusNode->hasFocus())
        return;
    if (LabelCanvasController *host = controller())
        host->addChangeStack();
}

void CvTextNode::dispose()
{
    _textController.reset();
    _textFocusNode.reset();
    LvTextNode::dispose();
}
