/*
 * Keeps the label document on top of the canvas controller: it reads, compares and writes the
 * document, changes its settings, styles the selection and creates nodes. An import is parsed
 * completely before the label is touched, then replaces the nodes and starts a new history.
 * onNewNodeBar() arms a kind of node, the next canvas press hands that arming to the matching
 * adapter, and the answer clears it unless another arming came in between. The text being edited
 * is held weakly and checked through editingTextNode(). setConfig() supplies the adapters and
 * delegates the creation depends on.
 */
#include "CorvanaController.h"

#include "CorvanaAction.h"
#include "LabelCanvasMousRightItems.h"
#include "config/CorvanaConfig.h"
#include "delegate/CorvanaNodeDelegate.h"
#include "localizations/EditorStrings.h"
#include "utils/CvNodeLabel.h"
#include "views/LabelMouseCursors.h"
#include "views/menu/CanvasContextMenu.h"
#include "views/nodes/CvNodeHelpers.h"
#include "views/nodes/CvTextNode.h"

#include "CanvasGeometry.h"
#include "LabelJsonUtil.h"
#include "WhenAnswered.h"
#include "custom/CustomFlyoutTargetBuilder.h"
#include "node/BarcodeNode.h"
#include "node/LvSerialNode.h"
#include "node/LvTextNode.h"

#include <QPromise>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Columns, template shape, title and length unit are not passed on here, because the constructor
// keeps or applies them itself.
LabelControllerSettings labelSettings(const CorvanaSettings &settings)
{
    return {.backgroundColor = settings.backgroundColor,
            .backgroundImage = settings.backgroundImage,
            .clipboard = settings.copyNodes,
            .fontFolder = settings.fontDirPath,
            .locale = settings.locale,
            .nudgeStep = CorvanaController::editorNudgeStep,
            .circular = settings.circular,
            .sizeMm = settings.size};
}

// What the import tells the host before it replaces the label.
struct ImportNotices
{
    QList<LvFontFamilyPtr> missingFonts;
    bool madeByPhoneApp = false;
};

// Turned elements of documents from the phone app's first versions, or from a phone, were turned
// about another point than this editor turns them.
bool isPhoneTurned(const Json &record)
{
    // Both the origin and the turn must fit: version 2 with one quarter turn counts, version 2
    // unturned does not, and version 3 needs an Android or iOS device. A missing version or device
    // does not count as a phone.
    const std::optional<int> version = LabelJsonUtil::readVersion(record);
    const std::optional<TargetPlatform> device = LabelJsonUtil::readEnumKey<TargetPlatform>(record, "device");
    const std::optional<int> turns = LabelJsonUtil::readQuarterTurns(record);
    const bool phone = (version && *version <= 2) || device == TargetPlatform::Android || device == TargetPlatform::IOS;
    return phone && turns && *turns != 0;
}

// Throws LabelJsonError on a malformed font record or a wrongly typed "version", "device" or
// "quarter_turns".
ImportNotices scanElements(const Json &templates, const QString &fontFolder)
{
    ImportNotices notices;
    QSet<QString> addresses;
    // Most texts of a label share a font or two: each file is looked for on disk once, not once
    // for every text naming it.
    QSet<QString> filesOnDisk;
    for (const Json &record : templates) {
        if (!record.is_object())
            continue; // the full read reports it
        if (const Json *font = LabelJsonUtil::readObject(record, "lv_font_family")) {
            LvFontFamilyPtr family = LvFontFamily::fromJson(*font);
            const std::optional<QString> address = family->downloadURL();
            const QString file = family->fileName().value_or(QString());
            // A font without an address cannot be fetched and is left out. The two sets answer
            // repeats: twenty texts naming one font cost a single disk check, whether its file is
            // found or not.
            if (address && !address->isEmpty() && !addresses.contains(*address) && !filesOnDisk.contains(file)) {
                if (family->existsSyncPath(fontFolder)) {
                    filesOnDisk.insert(file);
                } else {
                    addresses.insert(*address);
                    notices.missingFonts.append(std::move(family));
                }
            }
        }
        // Once one record has matched, the short circuit skips the test for the rest, and their
        // turn fields are left to the full read.
        notices.madeByPhoneApp = notices.madeByPhoneApp || isPhoneTurned(record);
    }
    return notices;
}

} // namespace

CorvanaController::CorvanaController(const CorvanaSettings &settings, std::unique_ptr<TickTimer> timer,
                                     QObject *parent)
    : LabelCanvasController(labelSettings(settings), std::move(timer), parent)
    , _columnCount(settings.columnCount)
    , _columnSpacing(settings.columnSpacing)
    , _templateShapeId(settings.templateShapeId)
    , _title(settings.title)
    , _labelCursors(new LabelMouseCursors(this))
{
    registerEditorLanguages(settings.locale);
    setLengthUnit(settings.lengthUnit);
    // Undo and redo rebuild the nodes as the editor's own kinds.
    setNodeFactory(&CvNodeHelpers::fromJson);
}

// ---- the document

std::optional<QString> CorvanaController::importJson(const AppTemplateNotice &onAppTemplate,
                                                    const MissingFontsNotice &onDownloadFonts, const QString &json,
                                                    const RepairedElementsNotice &onRepaired)
{
    QString reason;
    // A text that is not JSON ends here with the decoder's reason; everything else, the notices
    // included, is done by the overload taking a document.
    const std::optional<Json> document = jsontext::decode(json, &reason);
    if (!document)
        return QStringLiteral("the label document is ") + reason;
    return importJson(onAppTemplate, onDownloadFonts, *document, onRepaired);
}

// Returns nothing on success and the failure text otherwise. It reads everything into local
// values, then tells the host, then changes the label. A new step that can throw on bad data
// belongs in the first part, or such a document could leave the label half replaced.
std::optional<QString> CorvanaController::importJson(const AppTemplateNotice &onAppTemplate,
                                                    const MissingFontsNotice &onDownloadFonts, const Json &document,
                                                    const RepairedElementsNotice &onRepaired)
{
    ImportNotices notices;
    LabelTemplateStorage storage;
    int repairedElements = 0;
    try {
        LabelJsonUtil::requireObject(document, "document");
        // A missing or mistyped list only skips the scan; judging it is left to the full read.
        const auto templates = document.find("templates");
        if (templates != document.end() && templates->is_array())
            notices = scanElements(*templates, fontFolder());
        storage = LabelTemplateStorage::fromJson(document, &repairedElements);
    } catch (const std::exception &failure) {
        // Every failure of a reader reaches the host as a value; the label stays as it was.
        return QString::fromUtf8(failure.what());
    }
    // The notices go out after the whole document was read, so a rejected document raises none.
    // While they run, the controller still holds the old label.
    if (!notices.missingFonts.isEmpty() && onDownloadFonts)
        onDownloadFonts(notices.missingFonts);
    if (notices.madeByPhoneApp && onAppTemplate)
        onAppTemplate();
    if (repairedElements > 0 && onRepaired)
        onRepaired();

    const LabelTemplateSchema &schema = storage.schema;
    setLabelSize(schema.size);
    setTemplateScale(schema.scale);
    setCircular(schema.circular);
    setQuarterTurns(schema.quarterTurns);
    setBackgroundImage(schema.backgroundImage);
    // Columns, template shape and title change only when the document gives them, otherwise the
    // current values stay. Size, scale, shape, turns and background picture are taken over in any
    // case.
    if (schema.columnCount)
        _columnCount = *schema.columnCount;
    if (schema.columnSpacing)
        _columnSpacing = *schema.columnSpacing;
    if (schema.templateShapeId)
        _templateShapeId = schema.templateShapeId;
    if (schema.title)
        _title = schema.title;

    // The history starts anew below, so the old nodes are replaced without a snapshot of them
    // (writing every node of a large label once more for nothing).
    deselectAll();
    deselectAll(true);
    // Taken before replaceNodes() changes what nodes() returns. The old nodes are disposed only
    // after the label has been given the new ones.
    const QList<CanvasNodePtr> previous = nodes();
    replaceNodes(storage.templates);
    for (const CanvasNodePtr &node : previous)
        node->dispose();
    // The first state is the nodes as built (texts at their laid-out size, pictures fitted), so an
    // undo or an unchanged commit finds the label as it is shown.
    initNodesStack();
    // Told once nodes, settings and history agree, so a listener reading the label finds one
    // consistent state. The zoom comes last because fitting needs the new size.
    notifyListeners();
    zoomReset();
    return std::nullopt;
}

// Gives 1 for an equal label, -1 for a different one and 0 when the text cannot be read. Do not
// test the result as a plain truth value: -1 would count as true. Title, columns, template shape
// and background colour are not compared.
int CorvanaController::isEqualTemplate(const QString &json) const
{
    const std::optional<Json> document = jsontext::decode(json);
    if (!document)
        return 0;
    LabelTemplateStorage stored;
    try {
        stored = LabelTemplateStorage::fromJson(*document);
    } catch (const std::exception &) {
        return 0;
    }
    const LabelTemplateSchema &schema = stored.schema;
    const QSizeF size = labelSize();
    // Side by side and exact, whereas QSizeF's own == is a fuzzy comparison.
    const bool sameSize = schema.size.width() == size.width() && schema.size.height() == size.height();
    const bool sameShape = schema.scale == templateScale() && schema.circular == circular()
                           && schema.quarterTurns == quarterTurns();
    const std::shared_ptr<LvImage> &image = backgroundImage();
    // The stored document's picture is read anew from its text, never the array the label holds:
    // pictures kept as bytes are compared by their contents.
    const bool sameBackground = (!schema.backgroundImage && !image)
                                || (schema.backgroundImage && image && schema.backgroundImage->isEqual(*image, true));
    // The nodes come last: the short circuit stops at the first difference, so they are compared
    // only when everything else agrees.
    const bool same = sameSize && sameShape && sameBackground && isEqualNodes(document->at("templates"));
    return same ? 1 : -1;
}

// The storage shares the node pointers and the background picture with the label and does not copy
// them, so it has to be written out before the label changes again. The device is set to Windows
// wherever the document came from.
LabelTemplateStorage CorvanaController::templateStorage() const
{
    LabelTemplateStorage storage;
    LabelTemplateSchema &schema = storage.schema;
    schema.size = labelSize();
    schema.scale = templateScale();
    schema.circular = circular();
    schema.quarterTurns = quarterTurns();
    schema.backgroundImage = backgroundImage();
    schema.backgroundColor = backgroundColor();
    schema.device = TargetPlatform::Windows;
    schema.version = documentVersion();
    schema.columnCount = _columnCount;
    schema.columnSpacing = _columnSpacing;
    schema.templateShapeId = _templateShapeId;
    schema.title = _title;
    storage.templates = nodes();
    return storage;
}

QString CorvanaController::exportJson() const
{
    return jsontext::encodeToString(templateStorage().toJson());
}

// Only the node records go through settledRecords(); the other fields keep their values. A text
// that is not JSON, is no object or has no templates comes back unchanged, without any sign of
// failure.
QString CorvanaController::settledDocument(const QString &json, const QStringList &keys) const
{
    std::optional<Json> document = jsontext::decode(json);
    if (!document || !document->is_object() || !document->contains("templates"))
        return json;
    (*document)["templates"] = settledRecords((*document)["templates"], keys);
    return jsontext::encodeToString(*document);
}

// A barcode counts too when its content type is Number, so a label without a serial node can still
// answer true.
bool CorvanaController::isIncludeSerialNumber() const
{
    return std::any_of(nodes().cbegin(), nodes().cend(), [](const CanvasNodePtr &node) {
        if (dynamic_cast<const LvSerialNode *>(node.get()))
            return true;
        const auto *barcode = dynamic_cast<const BarcodeNode *>(node.get());
        return barcode && barcode->contentType() == NodeContentType::Number;
    });
}

// ---- label settings

void CorvanaController::updateTemplate(const TemplateUpdate &update)
{
    // The steps run in a fixed order and the later ones win: an update that both sets and removes
    // the picture ends without one, and a given size overrides the sides left by the circle and
    // the turn.
    if (update.backgroundImage)
        setBackgroundImage(update.backgroundImage);
    if (update.removeBackgroundImage)
        setBackgroundImage(nullptr);
    if (update.circular) {
        setCircular(*update.circular);
        // A circle needs equal sides, so the longer one is used for both: 400 by 240 becomes 400
        // by 400. Switching the circle off leaves the size alone.
        if (*update.circular) {
            const double side = std::max(labelSize().width(), labelSize().height());
            setLabelSize(QSizeF(side, side));
        }
    }
    if (update.backgroundColor)
        setBackgroundColor(*update.backgroundColor);
    if (update.quarterTurns) {
        // Must be computed before setQuarterTurns() overwrites the old value. From 0 to 1 the
        // difference is odd and the sides swap; from 0 to 2 it is even and they stay. Going from 1
        // to 0 gives a remainder of -1, which is why the test is against zero and not against one.
        const bool turnsAcross = (*update.quarterTurns - quarterTurns()) % 2 != 0;
        setQuarterTurns(*update.quarterTurns);
        if (turnsAcross)
            setLabelSize(labelSize().transposed());
    }
    // The size arrives unscaled and the label holds it scaled: 50 by 30 at a scale of 8 becomes
    // 400 by 240. It is not swapped for the turn, so it must be given as the turned label stands.
    if (update.size)
        setLabelSize(*update.size * templateScale());
    notifyListeners();
    // Before the first layout there is nothing to fit.
    if (update.isReset)
        zoomReset();
}

// ---- the selection

void CorvanaController::selectionTextStyle(const TextStyleChange &change)
{
    const QList<CanvasNodePtr> selected = selection();
    if (selected.isEmpty())
        return;
    // Only the fields set in the change are applied. Nodes that are neither a text nor a line
    // barcode are passed over. If a family is both given and removed, the removal comes second and
    // wins.
    for (const CanvasNodePtr &node : selected) {
        if (auto *text = dynamic_cast<LvTextNode *>(node.get())) {
            if (change.fontFamily)
                text->setLvFontFamily(change.fontFamily);
            if (change.removeFamily)
                text->setLvFontFamily(nullptr);
            if (change.fontSize)
                text->setFontSize(*change.fontSize);
            if (change.bold)
                text->setBold(*change.bold);
            if (change.italic)
                text->setItalic(*change.italic);
            if (change.decoration)
                text->setDecoration(*change.decoration);
            if (change.reverse)
                text->setReverse(*change.reverse);
        } else if (auto *barcode = dynamic_cast<BarcodeNode *>(node.get());
                   barcode && barcode->code() == NodeCode::Barcode) {
            // Only a line barcode shows its text; two-dimensional codes have none to style.
            if (change.fontFamily)
                barcode->setFontFamily(change.fontFamily);
            if (change.removeFamily)
                barcode->setFontFamily(nullptr);
            // The barcode's text takes the size through its font height; bold, italic, decoration
            // and reverse are not applied to it.
            if (change.fontSize)
                barcode->setFontHeight(*change.fontSize);
        }
    }
    notifyListeners();
    // A caller making several changes in a row can leave addChange off and record them together as
    // one undo step.
    if (change.addChange)
        addChangeStack(true);
}

void CorvanaController::selectionOffsetAngle(double angle)
{
    const QList<CanvasNodePtr> selected = selection();
    if (selected.isEmpty())
        return;
    for (const CanvasNodePtr &node : selected) {
        // fmod keeps the sign of the sum, so a negative one needs a full turn added: 350 + 90 =
        // 440 gives 80, and 30 - 90 = -60 gives 300. The angle handed to the node is from 0 up to
        // but not including 360.
        double turned = std::fmod(angle + node->angle(), 360.0);
        if (turned < 0)
            turned += 360.0;
        if (turned >= 360.0) // a tiny negative remainder rounds up to 360
            turned = 0;
        node->update({.angle = turned});
    }
    notifyListeners();
    addChangeStack(true);
}

QString CorvanaController::getDefNodeLabel(NodeCode code, const QString &base) const
{
    return CvNodeLabel::defNodeLabel(nodes(), code, base);
}

// ---- the node waiting to be placed, and the mouse cursor over the canvas

namespace {

// The picture that shows which kind of node a press will create; none for a kind without one.
std::optional<LabelMouseCursors::Cursor> creationCursor(const WillNewNodeInfo &info)
{
    using Cursor = LabelMouseCursors::Cursor;
    // Path leaves the switch, because its picture depends on the shape below. A code not named
    // here has no picture.
    switch (info.code) {
    case NodeCode::Barcode:
        return Cursor::Barcode;
    case NodeCode::Qrcode:
        return Cursor::QrCode;
    case NodeCode::Image:
    case NodeCode::Material:
    case NodeCode::Symbol:
        return Cursor::Image;
    case NodeCode::SerialNumber:
        return Cursor::SerialNumber;
    case NodeCode::Text:
        return Cursor::Text;
    case NodeCode::Datetime:
        return Cursor::DateTime;
    case NodeCode::Line:
        return Cursor::Line;
    case NodeCode::Path:
        break;
    default:
        return std::nullopt;
    }
    if (!info.shapeType)
        return std::nullopt;
    switch (*info.shapeType) {
    case LvShapeNodeType::Rectangle:
    case LvShapeNodeType::Square:
        return Cursor::Rectangle;
    case LvShapeNodeType::Oval:
    case LvShapeNodeType::Circular:
        return Cursor::Round;
    case LvShapeNodeType::Triangle:
        return Cursor::Triangle;
    }
    return std::nullopt;
}

} // namespace

void CorvanaController::setWillNewNodeInfo(std::optional<WillNewNodeInfo> info)
{
    // The serial goes up on every call, disarming included, so a pending creation can tell whether
    // the arming it began with is still current. Comparing the infos would not do: arming the same
    // kind twice gives equal contents but different serials.
    _willNewNodeInfo = std::move(info);
    ++_armingSerial;
    notifyListeners();
}

std::optional<QCursor> CorvanaController::cursor()
{
    // Until every picture has been tried the canvas keeps its own cursor, whatever the state.
    if (!_labelCursors->isLoaded())
        return std::nullopt;
    // The order sets the precedence: an armed node beats the space key, which beats a handle drag,
    // which beats the node under the pointer. No value leaves the canvas its own cursor, also for
    // an armed kind without a picture.
    if (_willNewNodeInfo) {
        const std::optional<LabelMouseCursors::Cursor> creation = creationCursor(*_willNewNodeInfo);
        return creation ? _labelCursors->cursor(*creation) : std::nullopt;
    }
    if (spacePressed())
        return QCursor(Qt::PointingHandCursor);
    if (handleDragging())
        return std::nullopt;
    // The node's own box, without the hit test's tolerance: a turned node is tested in its own
    // upright frame.
    const QPointF point = toLocal(lastPointerPosition());
    // Example: a box 100 by 20 centred at (50, 10) is turned by 90 degrees. The point (50, 50)
    // lies 40 below the centre and, turned back, 40 along the long side, so it is over the node,
    // though the unturned box would miss it.
    const bool overNode = std::any_of(nodes().cbegin(), nodes().cend(), [&point](const CanvasNodePtr &node) {
        const QRectF box = node->box();
        const QPointF upright = node->angle() != 0 ? getNodeAngleZeroPosition(*node, point, box.center()) : point;
        return CanvasGeometry::containsHalfOpen(box, upright);
    });
    return overNode ? _labelCursors->cursor(LabelMouseCursors::Cursor::Move) : std::nullopt;
}

// ---- inline text editing

std::shared_ptr<CvTextNode> CorvanaController::editingTextNode() const
{
    // A live pointer is not enough: undo can replace the node while something still holds the old
    // one, and its editing can end by itself. The node must also be editing and be the very one
    // the label holds under its key.
    std::shared_ptr<CvTextNode> node = _editingTextNode.lock();
    if (!node || !node->isEditing() || getNode(node->key()) != node)
        return nullptr;
    return node;
}

void CorvanaController::onDoubleTapDownNode(const CanvasNodePtr &node)
{
    auto text = std::dynamic_pointer_cast<CvTextNode>(node);
    if (!text)
        return;
    // A different text still being edited is closed before the pointer moves on. A double tap on
    // the same text skips this, so its editing is not ended first.
    if (const std::shared_ptr<CvTextNode> previous = editingTextNode(); previous && previous != text)
        previous->setEditing(false);
    _editingTextNode = text;
    text->startDoubleTapEdit();
}

void CorvanaController::endTextEditing()
{
    // Fetched before the reset, since editingTextNode() reads the same pointer. With the pointer
    // cleared before setEditing(false), code reacting to the end of the edit already finds no text
    // being edited.
    const std::shared_ptr<CvTextNode> edited = editingTextNode();
    _editingTextNode.reset();
    if (edited)
        edited->setEditing(false);
}

bool CorvanaController::hasEditUnderWay() const
{
    // An editor that was opened but whose text still matches the recorded state does not count.
    const std::shared_ptr<CvTextNode> edited = editingTextNode();
    return edited && differsFromRecorded(edited);
}

bool CorvanaController::applyChangesStack(const NodesSnapshot &snapshot)
{
    // Must be read before the base class rebuilds the nodes: afterwards the key leads to a new
    // object and editingTextNode() would give nothing. The shared pointer also keeps the old node
    // alive for continueEditing().
    const std::shared_ptr<CvTextNode> edited = editingTextNode();
    if (!LabelCanvasController::applyChangesStack(snapshot))
        return false;
    if (!edited)
        return true;
    // The rebuilt node is found by the old key. If the snapshot has no text under it, the edit is
    // dropped; otherwise the new node takes the edit over, so an undo does not close the editor.
    const auto restored = std::dynamic_pointer_cast<CvTextNode>(getNode(edited->key()));
    if (!restored) {
        _editingTextNode.reset();
        return true;
    }
    _editingTextNode = restored;
    restored->continueEditing(*edited);
    return true;
}

bool CorvanaController::onCanvasPointerDownCustom(const CanvasPointerEvent &event)
{
    // An exact comparison: the right button held together with another does not count. The flag is
    // kept for onCanvasPointerUp(), and a right press does not place the armed node.
    _isRightPressed = event.buttons == Qt::RightButton;
    if (_willNewNodeInfo && !_isRightPressed) {
        setLastPointerPosition(event.position);
        // The creation works on its own copy of the arming: the host may answer after the user armed
        // another kind, which then stays armed for the next press.
        const quint64 pressed = _armingSerial;
        // Example: the press notes serial 5. If another kind is armed before the answer, the
        // serial is 6 and that arming stays; if not, the arming is cleared. The created node is
        // not looked at, so an answer without one disarms as well.
        whenAnswered(downCreateNewNode(*_willNewNodeInfo), *this, [this, pressed](const LabelNodePtr &) {
            if (_armingSerial == pressed)
                setWillNewNodeInfo(std::nullopt);
        });
        return true;
    }
    const std::shared_ptr<CvTextNode> edited = editingTextNode();
    if (!edited)
        return false;
    if (checkLocalPosition(event.position) == edited->key())
        return false; // the press goes on into the editor
    // The press ends the edit but is not used up: returning false lets it go on to whatever it
    // hit.
    endTextEditing();
    return false;
}

// ---- node creation

CvBaseAdapter *CorvanaController::adapterOfCode(NodeCode code) const
{
    // The first adapter with the code wins, so a second one for the same code is never returned.
    for (const CvAdapterPtr &adapter : _adapters)
        if (adapter->code() == code)
            return adapter.get();
    return nullptr;
}

CvBaseAdapter *CorvanaController::curAdapter() const
{
    QList<LabelNodePtr> selected;
    for (const CanvasNodePtr &node : selection())
        if (LabelNodePtr labelNode = std::dynamic_pointer_cast<LabelCanvasNode>(node))
            selected.append(std::move(labelNode));
    // Nodes that are no LabelCanvasNode were dropped above, so a smaller count means a mixed
    // selection, for which there is no adapter.
    if (selected.isEmpty() || selected.size() != selectionLength())
        return nullptr;
    const NodeCode code = selected.front()->code();
    // Several pictures together get no adapter, while several nodes of another single kind do when
    // one is registered for it.
    if (selected.size() > 1 && code == NodeCode::Image)
        return nullptr;
    const bool oneKind = std::all_of(selected.cbegin(), selected.cend(),
                                     [code](const LabelNodePtr &node) { return node->code() == code; });
    CvBaseAdapter *adapter = oneKind ? adapterOfCode(code) : nullptr;
    // Although the method is const, the call changes the adapter by giving it the current
    // selection. The adapter is the registered one and not a copy, so it holds the nodes of the
    // latest call.
    if (adapter)
        adapter->setNodes(selected);
    return adapter;
}

namespace {

// The arming the editor makes by itself when the host has none.
std::optional<WillNewNodeInfo> ownArming(NodeCode code, const NewNodeRequest &request)
{
    // A kind whose request lacks what it needs gives nothing, and the caller sets that as the
    // arming, which clears what was armed before.
    switch (code) {
    case NodeCode::Material:
    case NodeCode::Symbol:
        if (!request.material)
            return std::nullopt;
        return WillNewNodeInfo{.code = code, .material = request.material};
    case NodeCode::Path:
        if (!request.shapeType)
            return std::nullopt;
        return WillNewNodeInfo{.code = code, .shapeType = request.shapeType};
    case NodeCode::Image:
        return std::nullopt;
    default:
        return WillNewNodeInfo{.code = code};
    }
}

} // namespace

QFuture<void> CorvanaController::onNewNodeBar(NodeCode code, const NewNodeRequest &request)
{
    // Without a node delegate a finished future with no answer stands in, so both cases pass
    // through the same handler below.
    QFuture<std::optional<WillNewNodeInfo>> hosts =
        _nodeDelegate ? _nodeDelegate->onPressedNewNodeBar(code, *this)
                      : QtFuture::makeReadyFuture(std::optional<WillNewNodeInfo>());
    // QPromise can be moved but not copied; the shared pointer lets the handler be copied and
    // keeps the promise alive as long as the handler exists.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> armed = promise->future();
    whenAnswered(hosts, *this, [this, code, request, promise](const std::optional<WillNewNodeInfo> &answered) {
        // The host's answer is taken as it is; the request counts only without one. The promise is
        // finished afterwards, so whoever waits on the future finds the arming already set.
        setWillNewNodeInfo(answered ? answered : ownArming(code, request));
        promise->finish();
    });
    return armed;
}

QFuture<LabelNodePtr> CorvanaController::downCreateNewNode(const WillNewNodeInfo &info)
{
    // A kind without an adapter is answered with a null node in a finished future, so the caller
    // needs no separate path for it.
    CvBaseAdapter *adapter = adapterOfCode(info.code);
    if (!adapter)
        return QtFuture::makeReadyFuture(LabelNodePtr());
    return adapter->addNode(*this, info);
}

CanvasKeyBindings CorvanaController::keyboardShortcuts()
{
    // While a text is edited no shortcut is offered, so keys such as Ctrl+A and the arrows are
    // left to the text.
    if (editingTextNode())
        return {};
    // The canvas's own bindings stay in front, so where both maps bind a key, the canvas's is
    // tried first.
    CanvasKeyBindings map = LabelCanvasController::keyboardShortcuts();
    for (auto &binding : CorvanaAction::keyMap(*this))
        map.push_back(std::move(binding));
    return map;
}

void CorvanaController::setDelegates(CorvanaButtonDelegate *buttons, CorvanaNodeDelegate *nodes)
{
    // Either may be null: file commands then do nothing, and onNewNodeBar() falls back on the
    // editor's own arming.
    _buttonDelegate = buttons;
    setNodeDelegate(nodes);
}

void CorvanaController::setFlyoutAnchor(CustomFlyoutTargetBuilder *anchor)
{
    _flyoutAnchor = anchor;
}

CustomFlyoutTargetBuilder *CorvanaController::flyoutAnchor() const
{
    return _flyoutAnchor;
}

void CorvanaController::onCanvasPointerUp(const CanvasPointerEvent &event)
{
    // The button is the one recorded at the press by onCanvasPointerDownCustom(). Without an
    // anchor there is nothing to show the menu on.
    if (!_isRightPressed || !_flyoutAnchor)
        return;
    // Asked at the release, so a selection changed since the press already decides which rows
    // appear.
    const QList<CanvasMenuRow> rows = hasSelection() ? LabelCanvasMousRightItems::hasSelectionNodeItems(*this)
                                                      : LabelCanvasMousRightItems::generalMenuItems(*this);
    CanvasContextMenu::show(*_flyoutAnchor, event.globalPosition, rows);
}

// ---- the editor view

void CorvanaController::setConfig(const CorvanaConfig *config)
{
    // A null config clears only this pointer; the adapters and delegates set earlier stay.
    // Otherwise the controller keeps the addresses of the delegates the config hands out, so they
    // must live as long as the controller uses them.
    _config = config;
    if (!config)
        return;
    setAdapters(config->adapters());
    setDelegates(&config->buttonDelegate(), &config->nodeDelegate());
}
