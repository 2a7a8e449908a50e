#pragma once
// A label document shown read-only for printing: read once, every serial number and serial
// barcode stepped to the page's serial index, and captured as the two label images of a page at
// the scale that fits the preview's box, or the print image at print resolution. No widget in it:
// the print path captures without a view, also on a worker thread of its own, and a view
// (CorvanaPreview) gives it its box and repaints on its changes.

#include "InfiniteCanvasController.h"
#include "barcode/BarcodePicture.h"
#include "entity/LabelTemplateStorage.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class BarcodeNode;
class LabelCanvasController;

// One capture of the preview: every image asked for, or none and why. The print image is never
// an empty page: a capture that could not render it is a failure.
struct PreviewImages
{
    // PNG bytes under "bg_image" (the label as shown) and "bg_white" (its nodes alone on white),
    // each image asked for, none empty; empty when the capture failed.
    QHash<QString, QByteArray> images;
    // Why the capture failed; empty when it did not.
    QString error;

    bool ok() const { return error.isEmpty(); }
};

// A code of the label that does not print as its box shows on the printer's dots, named once for
// the labels it does so on: by the name its kind is listed under in the editor, and its data on the
// first and on the last of those labels.
struct UnfitCode
{
    CodeFit fit = CodeFit::tooDense;
    QString kind;
    QString first;
    QString last;
    // How many labels of the run it does so on.
    int labels = 1;

    bool operator==(const UnfitCode &) const = default;
};

// The page of one print job, or none and why.
struct PrintJobPage
{
    // Null when no page could be made.
    QImage image;
    // The serial value the page shows (its first serial number in document order); empty when the
    // label has none.
    QString serialValue;
    // The label is past the bound of every image made from a label at the printer's resolution:
    // it cannot be printed there, which the user is told.
    bool tooLarge = false;
    // The codes that do not print as their boxes show at the printer's dots (too dense for their
    // boxes, or longer than the label), which the user is told before printing.
    QList<UnfitCode> unfitCodes;
};

class CorvanaPreviewController : public QObject
{
    Q_OBJECT

public:
    // Reads the document (JSON text) with the editor's reader and sets every serial index to 0.
    // `fontFolder` is the folder of downloaded fonts the editor was given: the fonts the document
    // names are found there, so a page shows the faces the editor shows. Throws LabelJsonError when
    // the text is not JSON or the document does not read: there is nothing to preview then.
    CorvanaPreviewController(const QString &json, const QString &fontFolder, QObject *parent = nullptr);
    ~CorvanaPreviewController() override;

    // The document as read; its nodes are the ones drawn.
    const LabelTemplateStorage &storage() const { return _storage; }
    // The controller the nodes are built and painted under.
    const LabelCanvasController &label() const { return *_label; }

    // Brings every node up to date (sizes, serial values, barcode pictures) before a paint.
    void buildNodes();

    int serialIndex() const { return _serialIndex; }
    // The first serial number of the label in document order (a serial element, or a barcode
    // whose content is a number) as the serial index shows it; none when the label has none.
    std::optional<QString> serialValue() const;
    // Every node in document order shows the values of `index`; listeners are told.
    void setSerialIndex(int index);

    // The box the label is fitted into (logical pixels); none before the view is laid out.
    const std::optional<QSizeF> &box() const { return _box; }
    void setBox(std::optional<QSizeF> box);
    // The label's scale in the box (the whole label fits, aspect kept); none without a box or with
    // an empty one.
    std::optional<double> fitScale() const;
    // The label's box at that scale, centred in the preview's box.
    std::optional<QRectF> labelRect() const;

    using LabelImage = InfiniteCanvasController::LabelImage;
    // The images asked for at `pixelRatio` pixels a logical pixel of the box (four unless told),
    // rendered from the nodes at once (no frame to wait for, no view needed).
    PreviewImages screenshotToImage(InfiniteCanvasController::LabelImages wanted = {LabelImage::Cover, LabelImage::Print},
                                    double pixelRatio = InfiniteCanvasController::imagePixelRatio);
    // The page a print job sends for the serial index shown, made for the printer's `raster`:
    // every print of a label, single or serial, is made by this call. No image when the label has
    // no size to print at or is too large to.
    PrintJobPage printPage(const PrintRaster &raster);
    // The codes that do not print as their boxes show on `raster` on any of the labels of serial
    // indexes 0 to `count` - 1, each once for all the labels it does so on: found from what each
    // label's codes hold, without painting its page, so that a run can ask before its first label
    // goes. The serial index shown stays.
    QList<UnfitCode> unfitCodes(int count, const PrintRaster &raster);

    // The radius of the label background's corners, in logical pixels of the box.
    static constexpr double cornerRadius = 10;

signals:
    void changed();

private:
    // The codes of the label shown that do not print as their boxes show on `raster`, each on this
    // one label.
    std::vector<std::pair<const BarcodeNode *, UnfitCode>> unfitOnShown(const PrintRaster &raster) const;
    // The images asked for at `scale` times the print resolution.
    PreviewImages capture(InfiniteCanvasController::LabelImages wanted, std::optional<double> scale);
    void paintBackground(QPainter &painter, const QRectF &rect) const;
    void loadBackgroundImage();

    LabelTemplateStorage _storage;
    std::unique_ptr<LabelCanvasController> _label;
    int _serialIndex = 0;
    std::optional<QSizeF> _box;
    // The schema's background picture once loaded; null before and when it does not load.
    QImage _backgroundImage;
};
