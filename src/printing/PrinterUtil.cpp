#include "PrinterUtil.h"

#include "AppEvents.h"
#include "AppUtil.h"
#include "CacheHelper.h"
#include "EventBus.h"
#include "SystemPixspool.h"
#include "WhenAnswered.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <cstring>
#include <exception>

namespace {

struct State
{
    QStringList printers;
    QString currentPrinter;
    QString folder;
    std::shared_ptr<pixspool::Pixspool> package;
    // Counts the list loads: only the latest one's answer is taken.
    int loads = 0;
};

State &state()
{
    static State instance;
    return instance;
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

} // namespace

void PrinterUtil::init()
{
    state().folder = CacheHelper::internalPath();
}

QFuture<void> PrinterUtil::loadData()
{
    const int load = ++state().loads;
    package();
    QFuture<pixspool::Pixspool::PrinterList> listed = QtConcurrent::run([package = state().package]() {
        try {
            return package->printerList();
        } catch (const std::exception &error) {
            qWarning() << "listing printers failed:" << error.what();
            return pixspool::Pixspool::PrinterList();
        }
    });
    return whenAnswered(listed, *QCoreApplication::instance(), [load](const pixspool::Pixspool::PrinterList &found) {
        if (load != state().loads)
            return;
        QStringList installed;
        for (const std::string &name : found.printers)
            installed.append(QString::fromStdString(name));
        state().printers = orderPrinters(installed, AppUtil::printer_config_names());
        if (state().currentPrinter.isEmpty())
            setCurrentPrinter(QString::fromStdString(found.defaultPrinter.value_or(std::string())));
        eventBus().fire(PrinterListChange{});
    });
}

const QStringList &PrinterUtil::printers()
{
    return state().printers;
}

const QString &PrinterUtil::currentPrinter()
{
    return state().currentPrinter;
}

void PrinterUtil::setCurrentPrinter(const QString &name)
{
    if (name == state().currentPrinter)
        return;
    state().currentPrinter = name;
    eventBus().fire(CurrentPrinterChange{});
}

const QString &PrinterUtil::preferencesFolder()
{
    return state().folder;
}

void PrinterUtil::preferences(std::function<void()> closed)
{
    if (!closed)
        closed = [] {};
    if (state().currentPrinter.isEmpty()) {
        closed();
        return;
    }
    package().preferences(utf8(state().currentPrinter), utf8(state().folder), std::move(closed));
}

QFuture<bool> PrinterUtil::printImage(int copies, const QByteArray &image, double heightMm, double widthMm)
{
    if (state().currentPrinter.isEmpty() || !isImage(image))
        return QtFuture::makeReadyFuture(false);
    PrinterBean job{state().currentPrinter,       state().folder, {}, copies, tenthsOfMillimetres(widthMm),
                    tenthsOfMillimetres(heightMm)};
    package();
    // The worker holds the package, so one replaced meanwhile outlives the job. Decoding is most of
    // a page's work on this side: the worker does it, from its own copy of the bytes.
    return QtConcurrent::run([job = std::move(job), image, package = state().package]() mutable {
        try {
            std::optional<pixspool::PImage> decoded = decodeImage(image);
            if (!decoded)
                return false;
            job.images.push_back(std::move(*decoded));
            return _printImage(*package, job);
        } catch (const std::exception &error) {
            qWarning() << "print job failed:" << error.what();
            return false;
        }
    });
}

bool PrinterUtil::_printImage(pixspool::Pixspool &package, const PrinterBean &job)
{
    if (job.images.empty())
        return false;
    return package.printImage(utf8(job.printer), job.images.front(), utf8(job.folder), job.copies, job.paperLength,
                              job.paperWidth);
}

QStringList PrinterUtil::orderPrinters(const QStringList &installed, const QStringList &models)
{
    QStringList rest = installed;
    QStringList ordered;
    for (const QString &model : models) {
        const qsizetype at = rest.indexOf(model);
        if (at < 0)
            continue;
        ordered.append(rest.takeAt(at));
    }
    return ordered + rest;
}

std::optional<int> PrinterUtil::tenthsOfMillimetres(double millimetres)
{
    if (!(millimetres > 0))
        return std::nullopt;
    return static_cast<int>(std::trunc(millimetres * 10));
}

bool PrinterUtil::isImage(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    return buffer.open(QIODevice::ReadOnly) && QImageReader(&buffer).canRead();
}

std::optional<pixspool::PImage> PrinterUtil::decodeImage(const QByteArray &bytes)
{
    QImage decoded = QImage::fromData(bytes);
    if (decoded.isNull())
        return std::nullopt;
    // ARGB32 lies in memory as blue, green, red, alpha on every platform Qt runs on here.
    decoded.convertTo(QImage::Format_ARGB32);
    pixspool::PImage image{decoded.width(), decoded.height(), {}};
    const auto rowBytes = static_cast<std::size_t>(decoded.width()) * 4;
    image.pixels.resize(rowBytes * static_cast<std::size_t>(decoded.height()));
    for (int y = 0; y < decoded.height(); ++y)
        std::memcpy(image.pixels.data() + rowBytes * static_cast<std::size_t>(y), decoded.constScanLine(y), rowBytes);
    return image;
}

pixspool::Pixspool &PrinterUtil::package()
{
    if (!state().package)
        state().package = makeSystemPixspool();
    return *state().package;
}

void PrinterUtil::setPackage(std::shared_ptr<pixspool::Pixspool> package)
{
    state().package = std::move(package);
}

void PrinterUtil::clear()
{
    state() = State{.loads = state().loads + 1};
}
