#include "CorvanaController.h"

#include "utils/CvNodeLabel.h"

#include "node/BarcodeNode.h"
#include "node/LvSerialNode.h"
#include "node/LvTextNode.h"


#include <algorithm>
#include <cmath>

namespace {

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

} // namespace

CorvanaController::CorvanaController(const CorvanaSettings &settings, std::unique_ptr<TickTimer> timer,
                                     QObject *parent)
    : LabelCanvasController(labelSettings(settings), std::move(timer), parent)
    , _columnCount(settings.columnCount)
    , _columnSpacing(settings.columnSpacing)
    , _templateShapeId(settings.templateShapeId)
    , _title(settings.title)
{
}

// ---- the document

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
    if (update.backgroundImage)
        setBackgroundImage(update.backgroundImage);
    if (update.removeBackgroundImage)
        setBackgroundImage(nullptr);
    if (update.circular) {
        setCircular(*update.circular);
        if (*update.circular) {
            const double side = std::max(labelSize().width(), labelSize().height());
            setLabelSize(QSizeF(side, side));
        }
    }
    if (update.backgroundColor)
        setBackgroundColor(*update.backgroundColor);
    if (update.quarterTurns) {
        const bool turnsAcross = (*update.quarterTurns - quarterTurns()) % 2 != 0;
        setQuarterTurns(*update.quarterTurns);
        if (turnsAcross)
            setLabelSize(labelSize().transposed());
    }
    if (update.size)
        setLabelSize(*update.size * templateScale());
    // Before the first layout there is nothing to fit, and the views must still see the change.
    if (update.isReset && viewportSize())
        zoomReset();
    else
        notifyListeners();
}

// ---- the selection

void CorvanaController::selectionTextStyle(const TextStyleChange &change)
{
    const QList<CanvasNodePtr> selected = selection();
    if (selected.isEmpty())
        return;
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
            if (change.fontSize)
                barcode->setFontHeight(*change.fontSize);
        }
    }
    notifyListeners();
    if (change.addChange)
        addChangeStack(true);
}

void CorvanaController::selectionOffsetAngle(double angle)
{
    const QList<CanvasNodePtr> selected = selection();
    if (selected.isEmpty())
        return;
    for (const CanvasNodePtr &node : selected) {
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
