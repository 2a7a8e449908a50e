/*
 * Pairs two drop-downs in one row and maps their item indexes to values of the selected codes. The
 * symbology list is refilled from the adapter on each build, so an index in the drop-down is an
 * index into barcodeTypes(). The zoom list is fixed, with scale first and free second. Both
 * handlers write through the panel, and the build that follows shows the front-most code's values.
 */
#include "CodeZoom.h"

#include "LabelLocalizationsDelegate.h"
#include "panels/CodeView.h"
#include "panels/EditDropdownButton.h"
#include "panels/EditPanelFrame.h"

#include <QHBoxLayout>

CodeZoom::CodeZoom(CodeView &view, QWidget *parent)
    : CodePart(view, parent)
{
    setObjectName(QStringLiteral("CodeZoom"));
    _symbology = new EditDropdownButton(vlTr(QStringLiteral("barcode_code")), {}, {}, [this](int index) {
        // The adapter is asked at the time of the choice, and the bounds test covers both no
        // selection and an index that no longer fits its list.
        const CvBarcodeAdapter *codes = adapter();
        if (!codes || index < 0 || index >= codes->barcodeTypes().size())
            return;
        // A copy, so the write does not depend on the adapter's list while the codes change.
        const LvBarcodeType chosen = codes->barcodeTypes().at(index);
        this->view().writeChoice([&chosen](CvBarcodeNode &node) { node.setBarcodeType(chosen); });
    }, std::nullopt, this);
    _symbology->setObjectName(QStringLiteral("CodeSymbology"));
    _zoom = new EditDropdownButton(vlTr(QStringLiteral("barcode_zoom")), {},
                                   {vlTr(QStringLiteral("zoom_scale")), vlTr(QStringLiteral("zoom_free"))},
                                   [this](int index) {
                                       // Tied to the order of the two captions above: index 0
                                       // turns the ratio on, index 1 turns it off.
                                       const bool scale = index == 0;
                                       this->view().writeLive([scale](CvBarcodeNode &node) { node.setRatioBox(scale); });
                                   },
                                   std::nullopt, this);
    _zoom->setObjectName(QStringLiteral("CodeZoomMode"));
    QHBoxLayout *row = EditPanelFrame::pairRow(_symbology, _zoom, gap);
    row->setContentsMargins(24, 0, 24, 0);
    setLayout(row);
}

// With no adapter the symbology list becomes empty, and with no code its value does too.
void CodeZoom::bBuild()
{
    const std::shared_ptr<CvBarcodeNode> shown = infoNode();
    QStringList names;
    if (const CvBarcodeAdapter *codes = adapter()) {
        for (const LvBarcodeType &type : codes->barcodeTypes())
            names << type.name;
    }
    _symbology->setItems(names);
    _symbology->setValue(shown ? shown->barcodeType().name : QString());
    _zoom->setVisible(showsBarcode());
    // The value is matched by caption, so these keys must be the same two that filled the list.
    _zoom->setValue(vlTr(shown && shown->ratioBox() ? QStringLiteral("zoom_scale") : QStringLiteral("zoom_free")));
}
