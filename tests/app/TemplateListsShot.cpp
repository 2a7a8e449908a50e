// The template lists on screen, to look at under a display: storage in a fresh temporary home with
// seventeen local templates (one of them without its file), and the cloud account on an in-process
// fake service. Arguments: "local" (the home tab's local list), "list" (the same as a list),
// "cloud" (the cloud list signed in), "signedout" (the cloud list signed out), "open" (the open
// dialog on its cloud page), "openlocal" (its local page); then a number of seconds after which it
// quits.
#include "CacheDBUtil.h"
#include "Dialogs.h"
#include "FakeEndpoints.h"
#include "FakeService.h"
#include "LocalStorage.h"
#include "SessionToken.h"
#include "ShotWindow.h"
#include "SignInEnd.h"
#include "TemplateFile.h"
#include "TemplateLocalPage.h"
#include "TemplateNetPage.h"
#include "TemplateOpenPage.h"
#include "TokenVault.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

// Stores nothing: a read answers at once that there is no value and a write answers that it
// worked. The token set for the cloud pages therefore does not outlive the run.
class ShotVault : public TokenVault
{
public:
    void read(const QString &, std::function<void(std::optional<QString>)> done) override { done(std::nullopt); }
    void write(const QString &, const QString &, std::function<void(bool)> done) override { done(true); }
};

// A label's cover: a white label of the size's proportions with a few bars and a title line.
QByteArray cover(double width, double height, const QColor &accent)
{
    // Eight pixels for each unit of label size, so a label of 40 by 30 gives a picture of 320 by
    // 240.
    QImage image(int(width * 8), int(height * 8), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it has to be filled before painting on it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0xDD, 0xDD, 0xDD), 4));
    // The pen is 4 wide and straddles the outline; the inset keeps its outer half inside the
    // picture.
    painter.drawRect(image.rect().adjusted(2, 2, -3, -3));
    painter.fillRect(QRectF(image.width() * 0.1, image.height() * 0.15, image.width() * 0.6, image.height() * 0.12),
                     accent);
    for (int bar = 0; bar < 24; ++bar) {
        // Leaves out bars 1, 4, 7 and so on, which makes 16 bars from 24 places with uneven gaps
        // between them. The last place, 23, ends at about 0.88 of the width.
        if (bar % 3 != 1)
            painter.fillRect(QRectF(image.width() * (0.1 + bar * 0.033), image.height() * 0.5, image.width() * 0.02,
                                    image.height() * 0.3),
                             Qt::black);
    }
    // Painting has to end before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void seedLocal()
{
    const QStringList titles{u"Shelf label"_s,  u"Price tag 50"_s, u"Cable flag"_s,   u"Shipping 100x150"_s,
                             u"Jar lid"_s,      u"Asset tag"_s,    u"Name badge"_s,   u"Freezer bag"_s,
                             u"Spice jar"_s,    u"Bin label"_s,    u"File folder"_s,  u"Return address"_s,
                             u"Fragile"_s,      u"Barcode test"_s, u"Serial plate"_s, u"Garden marker"_s,
                             u"Library spine"_s};
    const QList<QColor> accents{QColor(0x33, 0x70, 0xFF), QColor(0xFF, 0x52, 0x52), QColor(0x2E, 0xB8, 0x72),
                                QColor(0xF5, 0xA6, 0x23)};
    for (int index = 0; index < titles.size(); ++index) {
        TemplateBean record;
        record.title = titles[index];
        // The two remainders mix four sizes: index 0 gives 50 by 70, index 1 gives 40 by 30, index
        // 3 gives 50 by 30 and index 4 gives 40 by 70.
        record.width = index % 3 == 0 ? 50 : 40;
        record.height = index % 4 == 0 ? 70 : 30;
        record.editCoverData = cover(record.width, record.height, accents[index % accents.size()]);
        record.editJsonString = QStringLiteral(R"({"schema":{"scale":3.0},"templates":[]})");
        // The path is derived from the title alone, so the titles above must differ or two records
        // would share a file.
        const QString path = CacheDBUtil::templateFilePath(record.title);
        TemplateFile::write(path, record);
        // The time stamps are one hour apart in milliseconds and rise with the index. Library
        // spine, at index 16, is thus the newest, and it is the one whose file is removed below.
        CacheDBUtil::insertTemplate({.filePath = path,
                                     .title = record.title,
                                     .width = record.width,
                                     .height = record.height,
                                     .saveNet = 2,
                                     .timestamp = 1'780'000'000'000 + qint64(index) * 3'600'000});
    }
    // The newest lost its file.
    QFile::remove(CacheDBUtil::templateFilePath(titles.last()));
}

void scriptCloud(FakeService &service)
{
    scriptServiceEndpoints(service);
    service.serveFile(QStringLiteral("/files/cover.png"), cover(60, 40, QColor(0x33, 0x70, 0xFF)), "image/png");
    Json list = Json::array();
    for (int index = 1; index <= 8; ++index) {
        // The day is a 0 followed by the index, which makes a valid date only up to 9; the loop
        // stops at 8.
        list.push_back(Json{{"id", "c" + std::to_string(index)},
                            {"title", "Cloud label " + std::to_string(index)},
                            {"width", 60},
                            {"height", 40},
                            {"cover", (service.baseUrl() + QStringLiteral("/files/cover.png")).toStdString()},
                            {"utime", "2026-03-0" + std::to_string(index) + " 10:00:00"}});
    }
    // Twenty templates at eight a page make three pages. The reply is fixed, so it holds the same
    // eight entries whichever page is asked for.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/template/myself"),
                  FakeReply::envelope(
                      Json{{"page", 1}, {"page_size", 8}, {"total_row", 20}, {"total_page", 3}, {"list", list}}));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QTemporaryDir home;
    // The folders are redirected before the storage is opened, so that it is created in the
    // temporary home and not in the user's own.
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
        const QString folder = home.path() + QLatin1Char('/') + QString::fromLatin1(name).toLower();
        QDir().mkpath(folder);
        qputenv(name, QFile::encodeName(folder));
    }
    LocalStorage::init(std::make_shared<ShotVault>());
    FakeService service;
    // The service has to listen first, because its base address is used for the host and for the
    // cover links.
    service.listen();
    changeServiceHost(service.baseUrl());
    scriptCloud(service);
    seedLocal();

    const QStringList arguments = application.arguments();
    const QString which = arguments.value(1, QStringLiteral("local"));
    if (which != u"signedout")
        SessionToken::setToken(QStringLiteral("shot-token"));
    ShotWindow window(QStringLiteral("en_US"), arguments.value(2));

    // The home tab's centre column: the window less its two side columns of 240.
    QWidget *page = nullptr;
    if (which == u"local" || which == u"list")
        page = new TemplateLocalPage(&window);
    else if (which == u"cloud" || which == u"signedout")
        page = new TemplateNetPage(&window);
    // A page is missing for each argument not named above, so open, openlocal and an unknown word
    // lead to the dialog.
    if (page) {
        page->setGeometry(240, 0, 720, 700);
        page->show();
        // The cast holds because the same argument created a TemplateLocalPage above.
        if (which == u"list")
            static_cast<TemplateLocalPage *>(page)->searchUtil()->onSwitch(false);
    } else {
        showTemplateOpenDialog();
        if (which == u"openlocal") {
            // Both casts give null when the view on top is something else, and the page is then
            // left unchanged.
            auto *frame = qobject_cast<BWDialogFrame *>(BWOverlayService::instance()->topView());
            if (auto *dialog = frame ? qobject_cast<TemplateOpenPage *>(frame->content()) : nullptr)
                dialog->changePage(TemplateOpenPage::localIndex);
        }
    }
    const int code = application.exec();
    // The window owns the page and lives until main returns, which is after the storage has
    // closed. Deleting the page here ends it while the storage is still open; without a page this
    // does nothing.
    delete page;
    LocalStorage::close();
    return code;
}
