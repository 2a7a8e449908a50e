#pragma once
// The controller of one label open in the editor: the label controller plus the roll's column
// layout, the label specification and title, and the document operations the editor's host and
// panels call (writing the document, the label settings, styling and turning the selection).

#include "entity/LabelTemplateStorage.h"
#include "font/LvFontFamily.h"
#include "state/LabelCanvasController.h"
#include "adapters/CvBaseAdapter.h"
#include "delegate/WillNewNodeInfo.h"

#include <QFuture>
#include <QPointer>

#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

struct CorvanaSettings
{
    QRgb backgroundColor = 0xFFFFFFFF;
    std::shared_ptr<LvImage> backgroundImage = {};
    int columnCount = 1;
    // Millimetres.
    double columnSpacing = 0;
    // One clipboard shared by every open label.
    NodeClipboard copyNodes = {};
    QString fontDirPath = {};
    QLocale locale = {};
    bool circular = false;
    std::optional<QString> templateShapeId = {};
    // Millimetres.
    QSizeF size = {};
    std::optional<QString> title = {};
    // What the bars, the panels, the status bar and the rulers show lengths in.
    LengthUnit lengthUnit = LengthUnit::mm;
};

// The label settings to change; what is not given stays.
struct TemplateUpdate
{
    std::optional<QRgb> backgroundColor = {};
    std::shared_ptr<LvImage> backgroundImage = {};
    std::optional<bool> circular = {};
    // Fit the label into the view afterwards; otherwise the zoom stays.
    bool isReset = true;
    std::optional<int> quarterTurns = {};
    // Wins over a background image given in the same update.
    bool removeBackgroundImage = false;
    // Millimetres.
    std::optional<QSizeF> size = {};
};

// The text styling to apply to the selected text nodes; what is not given stays.
struct TextStyleChange
{
    // Records one undo step afterwards.
    bool addChange = true;
    std::optional<bool> bold = {};
    std::optional<NodeTextDecoration> decoration = {};
    LvFontFamilyPtr fontFamily = {};
    std::optional<double> fontSize = {};
    std::optional<bool> italic = {};
    // Back to the default font.
    bool removeFamily = false;
    std::optional<bool> reverse = {};
};

// What the insert bar passes along when it arms a kind: the picture chosen for a material or a
// symbol, the shape type for a shape.
struct NewNodeRequest
{
    std::optional<WillNewMaterial> material = {};
    std::optional<LvShapeNodeType> shapeType = {};
};

class LabelMouseCursors;
class CvTextNode;
class CorvanaButtonDelegate;
class CorvanaConfig;
class CorvanaNodeDelegate;
class CustomFlyoutTargetBuilder;
class QWidget;

class CorvanaController : public LabelCanvasController
{
    Q_OBJECT

public:
    // The document was made by the phone app (its turned elements may show differently here).
    using AppTemplateNotice = std::function<void()>;
    // Fonts the document uses that are not in the font folder, one per download address.
    using MissingFontsNotice = std::function<void(const QList<LvFontFamilyPtr> &fonts)>;
    // Elements whose stored size could not be used were given the smallest size of their kind.
    using RepairedElementsNotice = std::function<void()>;

    // The label is `size` millimetres at three canvas units a millimetre; a nudge is one millimetre.
    explicit CorvanaController(const CorvanaSettings &settings, std::unique_ptr<TickTimer> timer = nullptr,
                               QObject *parent = nullptr);

    static constexpr double editorNudgeStep = 3.0;

    int columnCount() const { return _columnCount; }
    void setColumnCount(int count) { _columnCount = count; }
    double columnSpacing() const { return _columnSpacing; }
    void setColumnSpacing(double spacing) { _columnSpacing = spacing; }
    const std::optional<QString> &templateShapeId() const { return _templateShapeId; }
    void setTemplateShapeId(std::optional<QString> id) { _templateShapeId = std::move(id); }
    const std::optional<QString> &title() const { return _title; }
    void setTitle(std::optional<QString> title) { _title = std::move(title); }
    // The last press on the canvas was the right mouse button.
    bool isRightPressed() const { return _isRightPressed; }

    // Canvas units a millimetre: 3 for every label this program makes; a read document may differ.
    double templateScale() const { return unitScale(); }
    void setTemplateScale(double scale) { setUnitScale(scale); }

    // ---- the document
    // Replaces the label with the document (JSON text, or the decoded object): its nodes, size,
    // scale, shape, turns and background image, and the column layout, specification and title
    // the document has; the background colour stays the controller's. Builds the nodes and starts
    // a new undo history from them, so the label is in the state first shown when this returns.
    // Nothing when imported; otherwise why not, with the label left as it was. The notices are given
    // only for a document that reads, before the label changes, each at most once.
    std::optional<QString> importJson(const AppTemplateNotice &onAppTemplate, const MissingFontsNotice &onDownloadFonts,
                                      const QString &json, const RepairedElementsNotice &onRepaired = {});
    std::optional<QString> importJson(const AppTemplateNotice &onAppTemplate, const MissingFontsNotice &onDownloadFonts,
                                      const Json &document, const RepairedElementsNotice &onRepaired = {});
    // 1 when the stored document text shows the label as it is (size, scale, shape, turns,
    // background image and every node by id), -1 when it differs, 0 when it cannot be read.
    int isEqualTemplate(const QString &json) const;
    // The label's schema as written (version "003", written on windows) and its nodes in z-order.
    LabelTemplateStorage templateStorage() const;
    // The JSON text of templateStorage().
    QString exportJson() const;
    // A document text whose records of the nodes named by `keys` take what those nodes' late builds
    // filled in (settledRecords); the text unchanged when it is not a document.
    QString settledDocument(const QString &json, const QStringList &keys) const;
    // A serial number in the label: a serial node, or a barcode that encodes a serial number.
    bool isIncludeSerialNumber() const;

    // ---- label settings (no undo step)
    void updateTemplate(const TemplateUpdate &update);
    // The canvas asks for a rebuild (the cursor may change): the zoom stays or is fitted again.
    void updateTemplate(bool isReset) override { updateTemplate(TemplateUpdate{.isReset = isReset}); }

    // ---- the selection
    void selectionTextStyle(const TextStyleChange &change);
    // Turns each selected node by `angle` degrees, its angle kept in [0, 360); one undo step.
    void selectionOffsetAngle(double angle);
    // `base` when no node of the kind `code` is labelled so, else the first free of base1 to base9999
    // (base9999 when all are taken).
    QString getDefNodeLabel(NodeCode code, const QString &base) const;

    // ---- the node waiting to be placed, and the mouse cursor over the canvas
    const std::optional<WillNewNodeInfo> &willNewNodeInfo() const { return _willNewNodeInfo; }
    // Arms the node the next press on the canvas creates, replacing any armed one; none disarms.
    // Listeners are told, so the cursor and the insert bar follow.
    void setWillNewNodeInfo(std::optional<WillNewNodeInfo> info);
    const LabelMouseCursors &labelCursors() const { return *_labelCursors; }
    // The armed kind's cursor; else the hand while Space is held; else, unless a handle is being
    // dragged, the move cursor over a node. Nothing (the canvas's own cursor) otherwise, and for
    // every state until the pictures have loaded.
    std::optional<QCursor> cursor() override;

    // ---- node creation: the adapters of the element kinds and the press that creates the armed node
    // The editor configuration's adapters, in its order.
    void setAdapters(QList<CvAdapterPtr> adapters) { _adapters = std::move(adapters); }
    const QList<CvAdapterPtr> &adapters() const { return _adapters; }
    // The first adapter of `code`, or none.
    CvBaseAdapter *adapterOfCode(NodeCode code) const;
    // The adapter the property panel edits, its nodes set to what it edits: the one selected node's,
    // or that of several selected nodes of one kind (never images); none otherwise.
    CvBaseAdapter *curAdapter() const;
    // The host asked first when the insert bar arms a kind; none: the editor always arms by itself.
    void setNodeDelegate(CorvanaNodeDelegate *delegate) { _nodeDelegate = delegate; }
    // Arms the kind `code` for the next press: the host's request when it answers one, else the
    // editor's own (a material or symbol only with its picture, a shape only with its type, an
    // image never: only the host can pick one); arming nothing disarms. Done once armed.
    QFuture<void> onNewNodeBar(NodeCode code, const NewNodeRequest &request = {});
    // Creates the kind `info` asks for at the pointer's last position through its adapter; the
    // created node, or none (also when no adapter serves the kind).
    QFuture<LabelNodePtr> downCreateNewNode(const WillNewNodeInfo &info);

    // ---- inline text editing
    // The text node edited in place; none once its editing ended or it left the label (an undo
    // replaces the nodes).
    std::shared_ptr<CvTextNode> editingTextNode() const;
    // A double tap on a text node starts its inline editing.
    void onDoubleTapDownNode(const CanvasNodePtr &node) override;
    // Ends the inline editing, as a press elsewhere on the canvas does; nothing when none runs.
    void endTextEditing();
    // Undo and redo: a text edited in place that the restored state still holds stays edited, its
    // field showing the text as restored.
    using LabelCanvasController::applyChangesStack;
    bool applyChangesStack(const NodesSnapshot &snapshot) override;
    // Remembers a right press. Any other press while a node is armed creates it there and is
    // consumed; the node made is the one armed at the press, and the arming is cleared once it is
    // made unless the user armed another meanwhile. Otherwise a press that does not hit the edited
    // text node ends its editing, and the press goes on to the canvas.
    bool onCanvasPointerDownCustom(const CanvasPointerEvent &event) override;
    // Empty while a text is edited in place: every key belongs to the text.
    CanvasKeyBindings keyboardShortcuts() override;

    // ---- the editor view
    // The configuration of the view showing this label; none before a view starts.
    const CorvanaConfig *config() const { return _config; }
    // Also installs the configuration's adapters and its node delegate, through which new elements
    // are created.
    void setConfig(const CorvanaConfig *config);
    // The widget holding the view's bars, panels and canvas, handed to the host with its commands;
    // none without a view.
    QWidget *bodyContext() const { return _bodyContext; }
    void setBodyContext(QWidget *body) { _bodyContext = body; }

    // ---- commands and the context menu: the host and the menu's anchor
    CorvanaButtonDelegate *buttonDelegate() const { return _buttonDelegate; }
    CorvanaNodeDelegate *nodeDelegate() const { return _nodeDelegate; }
    // The host outlives the controller. The configuration installs both.
    void setDelegates(CorvanaButtonDelegate *buttons, CorvanaNodeDelegate *nodes);
    // The anchor wrapped around the canvas; the menus open in its window.
    void setFlyoutAnchor(CustomFlyoutTargetBuilder *anchor);
    CustomFlyoutTargetBuilder *flyoutAnchor() const;
    // After a right press: the context menu at the release, for the selection or for the label.
    void onCanvasPointerUp(const CanvasPointerEvent &event) override;

protected:
    // Text typed into the in-place field, which records its step when the field lets go of the
    // keyboard: an Undo pressed meanwhile takes that typing back, not the step before it.
    bool hasEditUnderWay() const override;

private:
    int _columnCount;
    double _columnSpacing;
    std::optional<QString> _templateShapeId;
    std::optional<QString> _title;
    bool _isRightPressed = false;

    // The node waiting to be placed, and the cursor over the canvas.
    std::optional<WillNewNodeInfo> _willNewNodeInfo;
    // A child of the controller.
    LabelMouseCursors *_labelCursors;

    // node creation: the adapters, and which arming is pending (a creation clears only its own)
    QList<CvAdapterPtr> _adapters;
    CorvanaNodeDelegate *_nodeDelegate = nullptr;
    quint64 _armingSerial = 0;

    // inline text editing
    std::weak_ptr<CvTextNode> _editingTextNode;

    // the editor view
    const CorvanaConfig *_config = nullptr;
    QPointer<QWidget> _bodyContext;
    // commands and the context menu
    CorvanaButtonDelegate *_buttonDelegate = nullptr;
    QPointer<CustomFlyoutTargetBuilder> _flyoutAnchor;
};
