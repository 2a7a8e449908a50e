/*
 * Carries out the save-as entries of an editor tab: a template file, a cloud template, or the
 * rendered label as an image or PDF. Each path continues in callbacks from dialogs and futures,
 * which refer to the host by reference and therefore depend on host.context() to tell whether it
 * still exists. The template paths work on a copy of the record, then fire a refresh event and
 * pass the copy's JSON to markSaved. Exports render first, ask for a destination afterwards and
 * leave the tab's saved state alone.
 */
#include "TemplateSaveAs.h"

#include "AppEvents.h"
#include "AppTranslation.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "PdfPageStream.h"
#include "PickUtil.h"
#include "PrinterUtil.h"
#include "ShareUtil.h"
#include "TemplateFile.h"
#include "TemplateSave.h"
#include "TemplateUtil.h"
#include "UserUtil.h"
#include "WhenAnswered.h"
#include "design/dialog/BWDialogHelper.h"
#include "state/CorvanaController.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Answers are optional, and the menu passes none; calling an empty std::function would throw
// std::bad_function_call.
void tell(const TemplateSave::Answer &answer, bool done)
{
    if (answer)
        answer(done);
}

// png leaves the switch for the shared return, so a value outside the enum also yields "png".
QString extensionOf(TemplateExportKind kind)
{
    switch (kind) {
    case TemplateExportKind::jpg:
        return QStringLiteral("jpg");
    case TemplateExportKind::pdf:
        return QStringLiteral("pdf");
    case TemplateExportKind::png:
        break;
    }
    return QStringLiteral("png");
}

} // namespace

void TemplateSaveAs::onPressedSaveAsItem(TemplateSaveHost &host, int index)
{
    switch (index) {
    case 0:
        onSaveAsLocal(host);
        break;
    case 1:
        onSaveAsNet(host);
        break;
    case 2:
        // The menu order differs from the enum's: entry 2 is JPG and 3 is PNG, while png is 0 and
        // jpg is 1. Computing the kind as index - 2 would swap the two.
        onSaveAsFile(host, TemplateExportKind::jpg);
        break;
    case 3:
        onSaveAsFile(host, TemplateExportKind::png);
        break;
    case 4:
        onSaveAsFile(host, TemplateExportKind::pdf);
        break;
    default:
        break;
    }
}

void TemplateSaveAs::onSaveAsLocal(TemplateSaveHost &host, Answer answer)
{
    // The picker's filter list gets this without its first character, matching the dotless
    // extensions that onSaveAsFile passes.
    const QString extension = QLatin1String(TemplateFile::extension);
    // The callback holds only a reference to the host, so this guard turns null with the context
    // and keeps the callback from using a host that is gone.
    QPointer<QObject> alive(host.context());
    PickUtil::saveFilePath(translate("dialog_save_to"), extension, TemplateFile::fileName(host.record().title),
                           PickFileType::custom, {extension.mid(1)}, host.context(),
                           [&host, alive, answer](std::optional<QString> path) {
                               // The label is read after the path is chosen, so the file holds its
                               // state at that moment. A cancelled picker and a closed tab both
                               // end in the failure branch below.
                               std::optional<TemplateBean> copy = path && alive ? TemplateSave::currentTemplate(host)
                                                                                : std::nullopt;
                               // The file keeps the tab's title and ids; its row is named after the file.
                               if (!copy || !TemplateFile::write(*path, *copy)) {
                                   tell(answer, false);
                                   return;
                               }
                               // Taken before the record is handed on, so markSaved gets the JSON
                               // of the copy that was written. The dereference relies on
                               // currentTemplate having filled editJsonString.
                               const QString json = *copy->editJsonString;
                               // The file is already on disk here; a failure leaves it there,
                               // answers false and does not mark the tab saved.
                               if (!TemplateUtil::saveAsLocal(*copy, *path)) {
                                   tell(answer, false);
                                   return;
                               }
                               BWDialogHelper::showToast(translate("success_save"));
                               eventBus().fire(TemplateLocalRefreshEvent{});
                               host.markSaved(json);
                               tell(answer, true);
                           });
}

void TemplateSaveAs::onSaveAsNet(TemplateSaveHost &host, Answer answer)
{
    // Checked before the name dialog, so nobody types a title that cannot be uploaded.
    if (!UserUtil::isLogin()) {
        BWDialogHelper::showToast(translate("hint_no_login_tip"));
        tell(answer, false);
        return;
    }
    QObject *context = host.context();
    const QFuture<std::optional<QString>> entered = BWDialogHelper::showInputAlertDialog(
        translate("hint_rename"), titleMaxLength, translate("generic_cancel"), translate("generic_sure"),
        host.record().title, translate("dialog_save_as_net"));
    whenAnswered(entered, *context, [&host, context, answer](std::optional<QString> title) {
        // No title and an empty one both end the save without a toast.
        if (!title || title->isEmpty()) {
            tell(answer, false);
            return;
        }
        // The loading view opens once the name dialog has gone.
        BWDialogHelper::afterClosed(context, [&host, title = *title, answer] { saveAsNet(host, title, answer); });
    });
}

void TemplateSaveAs::saveAsNet(TemplateSaveHost &host, const QString &title, Answer answer)
{
    std::optional<TemplateBean> copy = TemplateSave::currentTemplate(host);
    if (!copy) {
        tell(answer, false);
        return;
    }
    copy->title = title;
    // With its ids the copy would still refer to the tab's existing row and cloud template;
    // clearing them makes it a new one. The tab's record keeps its own.
    copy->db_id.clear();
    copy->id.clear();
    const QString json = *copy->editJsonString;
    const QFuture<BWLoadingResult<bool>> saving = showLoading<bool>([&host, record = *copy] {
        // Turns the callback of saveDataToNet into the future that showLoading waits for. QPromise
        // cannot be copied, so the callback shares ownership, which also keeps the promise alive
        // until the result is in.
        auto promise = std::make_shared<QPromise<bool>>();
        promise->start();
        TemplateSave::saveDataToNet(host, record, true, [promise](std::optional<TemplateBean> stored) {
            promise->addResult(stored.has_value());
            promise->finish();
        });
        return promise->future();
    });
    whenAnswered(saving, *host.context(), [&host, json, answer](BWLoadingResult<bool> result) {
        // A loading result without a value counts as not stored.
        const bool stored = result.value.value_or(false);
        BWDialogHelper::showToast(translate(stored ? "success_save" : "failure_save"));
        if (stored) {
            eventBus().fire(TemplateNetRefreshEvent{});
            host.markSaved(json);
        }
        tell(answer, stored);
    });
}

void TemplateSaveAs::onSaveAsFile(TemplateSaveHost &host, TemplateExportKind kind, Answer answer)
{
    // An export is the label at the label images' resolution, never the smaller cover a save keeps.
    if (host.controller().labelImageScale() < 1) {
        BWDialogHelper::showToast(translate("failure_label_too_large"));
        tell(answer, false);
        return;
    }
    const QByteArray cover = TemplateSave::renderCover(host.controller());
    if (cover.isEmpty()) {
        tell(answer, false);
        return;
    }
    const QString extension = extensionOf(kind);
    // For a JPG the title ends in "（*jpg）", with full-width brackets.
    const QString dialogTitle = translate("dialog_save_as_image") + QStringLiteral("（*") + extension
                                + QStringLiteral("）");
    const QString fileName = TemplateFile::titleFileName(host.record().title, QLatin1Char('.') + extension);
    QObject *context = host.context();
    // Shared by all three kinds. It captures by value because the PDF path calls it after this
    // function has returned; empty bytes mean that encoding failed, and no picker opens.
    auto offer = [context, extension, dialogTitle, fileName, answer](const QByteArray &bytes) {
        if (bytes.isEmpty()) {
            tell(answer, false);
            return;
        }
        PickUtil::saveFile({extension}, bytes, dialogTitle, QLatin1Char('.') + extension, fileName, context,
                           [answer](std::optional<QString> written) { tell(answer, written.has_value()); });
    };
    // The cover is already PNG, so that kind passes through unchanged and only JPG is encoded
    // again.
    if (kind != TemplateExportKind::pdf) {
        offer(kind == TemplateExportKind::jpg ? imageToJpg(cover) : cover);
        return;
    }
    // The PDF is encoded by a worker while the loading view shows.
    const QSizeF labelMm = host.controller().labelSizeMm();
    // The worker gets its own copies of the image and the size, so it never touches the host or
    // its controller.
    const QFuture<BWLoadingResult<QByteArray>> encoded = showLoading<QByteArray>(
        [cover, labelMm] { return QtConcurrent::run(&TemplateSaveAs::imageToPdf, cover, labelMm); });
    whenAnswered(encoded, *context,
                 [offer](BWLoadingResult<QByteArray> pdf) { offer(pdf.value.value_or(QByteArray())); });
}

QByteArray TemplateSaveAs::imageToJpg(const QByteArray &png)
{
    const QImage image = QImage::fromData(png);
    if (image.isNull())
        return {};
    // RGB32 has no transparency, so the cover is painted over white instead of being converted
    // directly.
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    // The JPEG states the cover's resolution, as the PNG does.
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    // The temporary painter is destroyed at the end of this statement, so painting has finished
    // before the image is saved.
    QPainter(&flat).drawImage(0, 0, image);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save drops any bytes already written, so callers see only a whole JPEG or nothing.
    return flat.save(&buffer, "JPG", jpgQuality) ? bytes : QByteArray();
}

QByteArray TemplateSaveAs::imageToPdf(const QByteArray &image, const QSizeF &labelMm)
{
    // QSizeF::isEmpty is true when either side is zero or negative, sizes that cannot make a page.
    if (labelMm.isEmpty())
        return {};
    QImage picture = QImage::fromData(image);
    if (picture.isNull()) {
        // A blank page of the label's size.
        picture = QImage(1, 1, QImage::Format_ARGB32);
        picture.fill(Qt::white);
    }
    // The page's image compressed without loss, as a print job's: a JPEG blurs the edges of a
    // code's modules, and a driver that turns the page into black dots then breaks them.
    QByteArray bytes;
    // Declared after bytes, which its sink appends to, so the buffer outlives the stream.
    pixspool::PdfPageStream pdf([&bytes](const char *data, std::size_t size) {
        bytes.append(data, static_cast<qsizetype>(size));
        return true;
    });
    // PDF lengths are in points, 72 to the inch of 25.4 mm: a label 50.8 mm wide gives a page 144
    // points wide, whatever the image's pixel count.
    constexpr double pointsPerMillimetre = 72 / 25.4;
    if (!pdf.addPage(PrinterUtil::pixelsOf(picture), labelMm.width() * pointsPerMillimetre,
                     labelMm.height() * pointsPerMillimetre)
        || !pdf.finish())
        return {};
    return bytes;
}
