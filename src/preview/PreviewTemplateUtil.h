#pragma once
// The single print preview's controller: the record shown and printed, the copy count, the zoom
// and whether Print may be pressed, and the handlers of the page's controls. It asks the page to
// show its state again through one callback.

#include "PrintRaster.h"
#include "PrinterUtil.h"
#include "TemplateBean.h"
#include "design/BWTextEditingController.h"
#include "state/CorvanaPreviewController.h"

#include <QImage>
#include <QObject>

#include <functional>

class PrintRunEnd;
class QWidget;

class PreviewTemplateUtil : public QObject
{
    Q_OBJECT

public:
    static constexpr double zoomStep = 0.1;
    static constexpr double zoomMax = 2.0;
    static constexpr double zoomMin = 0.2;
    static constexpr int pickerWidth = 360;

    explicit PreviewTemplateUtil(QObject *parent = nullptr);

    // The rules both previews share. Reloads the printer list; when the print system did not answer,
    // a toast says so and that the chosen printer stays (while `context` lives).
    static void loadPrinters(const QObject &context);
    // The printer picker attached to `box`: a choice becomes the
    // current printer, then `chosen` runs while `context` lives; without printers a toast says so.
    static void choosePrinter(QWidget *box, const QObject &context, std::function<void()> chosen);
    // Each steps `zoom` within its limits; false when it stayed.
    static bool zoomFit(double &zoom);
    static bool zoomIn(double &zoom);
    static bool zoomOut(double &zoom);

    BWTextEditingController *copies() { return &_copies; }
    const TemplateBean &templateRecord() const { return _template; }
    void setTemplate(TemplateBean record) { _template = std::move(record); }
    double zoom() const { return _zoom; }
    bool enabled() const { return _enabled; }
    void setUpdate(std::function<void()> update) { _update = std::move(update); }

    // Reloads the printer list (the refresh icon too); the page shows it when it arrives.
    void loadPrinter();
    // Opens the printer picker attached to `box`; a choice becomes the current printer.
    void onPrinter(QWidget *box);
    void onImageFit();
    void onImageBig();
    void onImageSmall();
    // Prints the label with the copy count, made for the current printer's dot grid, as one job
    // that ends as a serial run does (PrintRunEnd): once the print system tells that the printer
    // kept it, the print record is stored and the dialog closes; a job the printer cancelled or
    // dropped is told as a label that did not print. A label too large for that grid or larger than
    // the printer's largest paper, or a printer whose dot grid could not be read, is refused with a
    // message and no job; a label whose codes are too dense for their boxes at that grid names them
    // first and prints only when the user still wants it; a job that failed tells why (no answer in
    // time, printer gone, refused).
    void onSend();

private:
    // The record's label as the job's page for `raster`; no image when its document does not read.
    PrintJobPage printPage(const PrintRaster &raster) const;
    // Sends `page` as the job of `copies` copies.
    void print(int copies, const QImage &page);
    void update();
    void offerPrintAgain();
    // Print may be pressed again, and the user reads why nothing was printed (nothing to read when
    // the user chose not to print).
    void refused(const QString &reason);

    BWTextEditingController _copies{QStringLiteral("1")};
    TemplateBean _template;
    double _zoom = 1.0;
    bool _enabled = true;
    std::function<void()> _update;
    PrintRunEnd *_end;
};
