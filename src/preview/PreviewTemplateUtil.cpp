/*
 * Runs the single print preview: it keeps the zoom, the copy count and whether Print may be
 * pressed, and carries a print from the click to the print system. A send first asks for the
 * printer's raster, then makes the page for it, asks the user about unfit codes if there are any,
 * and hands over one job. Each wait is tied to this object through whenAnswered. Print is switched
 * off when a send starts and comes back through offerPrintAgain, called by a refusal here or by
 * the run end. The static printer and zoom functions hold no state of their own, so they work on
 * whatever context or zoom they are given.
 */
#include "PreviewTemplateUtil.h"

#include "AppEvents.h"
#include "CacheHelper.h"
#include "EventBus.h"
#include "LabelJsonError.h"
#include "PreviewNumCell.h"
#include "PreviewTemplatePage.h"
#include "PrintFailureText.h"
#include "PrintRunEnd.h"
#include "PrinterUtil.h"
#include "UnfitCodesQuestion.h"
#include "WhenAnswered.h"
#include "state/CorvanaPreviewController.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWDialogHelper.h"

#include <QDebug>

#include <utility>

// The run end gets its ways back into the preview here: one callback turns Print on again, the
// other closes the dialog.
PreviewTemplateUtil::PreviewTemplateUtil(QObject *parent)
    : QObject(parent)
    , _end(new PrintRunEnd({[this] { offerPrintAgain(); }, [] { dismissPreviewTemplateDialog(); },
                            AtQuit::goesOnUnrecorded},
                           this))
{
    // A changed printer list needs no handling beyond showing the page again, since the printers
    // are read from PrinterUtil and not kept here.
    eventBus().on<PrinterListChange>(this, [this](const PrinterListChange &) { update(); });
    eventBus().on<AppExitEvent>(this, [this](const AppExitEvent &) { _end->leave(); });
}

void PreviewTemplateUtil::update()
{
    // The callback is empty until setUpdate is called, and calling an empty std::function would
    // throw.
    if (_update)
        _update();
}

void PreviewTemplateUtil::loadPrinters(const QObject &context)
{
    // The answer itself is not used: listAnswered tells whether the print system replied, and the
    // toast then names the printer that stays chosen, or says that there is none.
    whenAnswered(PrinterUtil::loadData(), context, [] {
        if (PrinterUtil::listAnswered())
            return;
        const QString &printer = PrinterUtil::currentPrinter();
        BWDialogHelper::showToast(
            printer.isEmpty() ? BWTranslation::text(QStringLiteral("print_system_no_answer_none"))
                              : BWTranslation::text(QStringLiteral("print_system_no_answer")).arg(printer));
    });
}

void PreviewTemplateUtil::loadPrinter()
{
    loadPrinters(*this);
    // What is known now; the list when it arrives.
    update();
}

void PreviewTemplateUtil::choosePrinter(QWidget *box, const QObject &context, std::function<void()> chosen)
{
    const QStringList printers = PrinterUtil::printers();
    if (printers.isEmpty()) {
        BWDialogHelper::showToast(BWTranslation::text(QStringLiteral("empty_device")));
        return;
    }
    BWSinglePickerOptions options;
    options.targetContext = box;
    // Below the box from its left edge: the list is wider than the box and stays inside the dialog.
    options.alignment = Qt::AlignBottom | Qt::AlignLeft;
    options.maxWidth = pickerWidth;
    // indexOf also gives -1 when the chosen printer has left the list, so in both cases the
    // options keep their default selection.
    const qsizetype current = PrinterUtil::currentPrinter().isEmpty() ? -1
                                                                      : printers.indexOf(PrinterUtil::currentPrinter());
    if (current >= 0)
        options.selectedIndex = int(current);
    const QFuture<std::optional<QString>> picked =
        BWDialogHelper::showSinglePickerDialog<QString>([](const QString &name) { return name; }, printers, options);
    // No name means the picker closed without a choice, which leaves the current printer alone.
    // Otherwise the printer is set before the callback runs, so that the callback already reads
    // the new one.
    whenAnswered(picked, context, [chosen = std::move(chosen)](std::optional<QString> name) {
        if (!name)
            return;
        PrinterUtil::setCurrentPrinter(*name);
        chosen();
    });
}

bool PreviewTemplateUtil::zoomFit(double &zoom)
{
    // Puts the zoom back to 1.0 and compares the value it had: 1.3 gives true, 1.0 gives false and
    // spares the caller a redraw.
    return std::exchange(zoom, 1.0) != 1.0;
}

bool PreviewTemplateUtil::zoomIn(double &zoom)
{
    if (zoom > zoomMax)
        return false;
    zoom += zoomStep;
    return true;
}

bool PreviewTemplateUtil::zoomOut(double &zoom)
{
    if (zoom < zoomMin)
        return false;
    zoom -= zoomStep;
    return true;
}

void PreviewTemplateUtil::onPrinter(QWidget *box)
{
    choosePrinter(box, *this, [this] { update(); });
}

void PreviewTemplateUtil::onImageFit()
{
    if (zoomFit(_zoom))
        update();
}

void PreviewTemplateUtil::onImageBig()
{
    if (zoomIn(_zoom))
        update();
}

void PreviewTemplateUtil::onImageSmall()
{
    if (zoomOut(_zoom))
        update();
}

// Continues in callbacks after the raster request. Each way out of them has to end in refused or
// print, because Print is already off by then and would otherwise stay off.
void PreviewTemplateUtil::onSend()
{
    // Print being off means a send is still under way, so a second click does nothing.
    if (!_enabled || _template.printData.isEmpty())
        return;
    // A count of 0 would send a job of no copies (or the driver's own count): refuse it here.
    const int copies = PreviewNumCell::number(_copies.text()).value_or(0);
    // Text that does not read as a number was turned into 0 above, so it is refused here together
    // with a count that is too small.
    if (copies < PreviewNumCell::minNum) {
        BWDialogHelper::showToast(BWTranslation::text(QStringLiteral("hint_print_count")));
        return;
    }
    // Switched off before the first wait, so that no second send can start while the raster is
    // being read.
    _enabled = false;
    update();
    // The refusal names the printer that was asked, whatever is chosen by the time it answers.
    const QString printer = PrinterUtil::currentPrinter();
    const QFuture<PrintRasterReading> raster = PrinterUtil::printRaster(_template.height, _template.width);
    whenAnswered(raster, *this, [this, copies, printer](const PrintRasterReading &reading) {
        // The paper size is looked at before the raster, so a label that is too large gets the
        // message with both sizes and not the one about the raster.
        if (reading.largestPaper) {
            refused(PrintFailureText::largerThanPaper(_template.width, _template.height, printer,
                                                      *reading.largestPaper));
            return;
        }
        // A page made for a guessed dot grid would print at the wrong size or blurred: nothing goes.
        if (!reading.raster) {
            refused(PrintFailureText::ofRaster(reading.problem));
            return;
        }
        const PrintJobPage page = printPage(*reading.raster);
        if (page.tooLarge) {
            refused(BWTranslation::text(QStringLiteral("failure_label_too_large")));
            return;
        }
        if (page.unfitCodes.isEmpty()) {
            print(copies, page.image);
            return;
        }
        // The page is local to this callback and gone when the user answers, so the image is
        // captured by value. A no goes through refused with an empty reason, which turns Print on
        // again without a toast.
        whenAnswered(askToPrintUnfitCodes(page.unfitCodes), *this, [this, copies, image = page.image](bool anyway) {
            if (anyway)
                print(copies, image);
            else
                refused({});
        });
    });
}

void PreviewTemplateUtil::print(int copies, const QImage &page)
{
    // One job for the label, however many copies: a run of one label.
    _end->begin(_template, 1);
    // The run is begun and its jobs are watched before the job is handed to the print system, so
    // the run end is already in place when the answer comes.
    _end->watchJobs();
    const QFuture<PrintOutcome> job = PrinterUtil::printImage(copies, page, _template.height, _template.width);
    _end->handingOver({});
    whenAnswered(job, *this, [this](PrintOutcome outcome) {
        // The program quit meanwhile, which left the job to the print system.
        if (!_end->going())
            return;
        // The run end hears the outcome in either case. A job that was not sent then leaves the
        // run before Print is offered again, so the next send begins from a closed run.
        _end->answered(outcome);
        if (outcome != PrintOutcome::sent) {
            _end->leave();
            refused(PrintFailureText::ofJob(outcome));
            return;
        }
        // Print stays off until the print system has told what became of the job.
        _end->end();
    });
}

// Reads the document afresh from the record for each print, so the zoom chosen on the page has no
// effect on what is printed. Only LabelJsonError is caught; any other exception passes on to the
// caller.
PrintJobPage PreviewTemplateUtil::printPage(const PrintRaster &raster) const
{
    try {
        CorvanaPreviewController preview(_template.editJsonString.value_or(QString()), CacheHelper::fontsPath());
        return preview.printPage(raster);
    } catch (const LabelJsonError &error) {
        qWarning().noquote() << QStringLiteral("the label to print does not read:") << QString::fromUtf8(error.what());
        return {};
    }
}

void PreviewTemplateUtil::refused(const QString &reason)
{
    // Print comes back whether or not there is a reason to show.
    offerPrintAgain();
    if (!reason.isEmpty())
        BWDialogHelper::showToast(reason);
}

void PreviewTemplateUtil::offerPrintAgain()
{
    _enabled = true;
    update();
}
