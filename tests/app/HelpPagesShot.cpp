// Shows one of the pages and dialogs of help, about and print records in the main window (1200 by
// 700), to look at under a display; the help questions come from the fake service. Arguments: what
// ("about", "service", "navbar", "help", "help-open", "records", "records-chosen", "records-date"),
// the locale ("en_US", "zh_CN"), then a number
// of seconds after which it quits by itself.
#include "Dialogs.h"
#include "FakeService.h"
#include "LocalStorage.h"
#include "MainPage.h"
#include "MineHelpPage.h"
#include "MineHelpSection.h"
#include "NetClient.h"
#include "PrintRecord.h"
#include "ShotWindow.h"
#include "TemplateRecordNavBar.h"
#include "TemplateRecordPage.h"
#include "TemplateRecordTopBar.h"
#include "TemplateRecordUtil.h"
#include "TimeUtil.h"
#include "TokenVault.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Puts a MainPage into a ShotWindow, points the network at the fake service and then lets the
// first argument decide: the records, help and navbar modes hide the main page and add their own
// widget to the same layout, while the two dialogs open over it. Print records are made by storing
// templates under a set clock. The vault class keeps storage away from any real secret store: it
// finds nothing and reports each write as done. Steps that need a finished page run in timers
// after exec() has started.
class NoVault : public TokenVault
{
public:
    void read(const QString &, std::function<void(std::optional<QString>)> done) override { done(std::nullopt); }
    void write(const QString &, const QString &, std::function<void(bool)> done) override { done(true); }
};

// A label's cover: a white card with its title.
QByteArray cover(const QString &title)
{
    QImage image(240, 180, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 4));
    // The pen is 4 wide and centred on the line, so the rectangle is drawn in by 2: on 240 x 180
    // the frame's outer edge runs from 0 to 239 across and is not cut off.
    painter.drawRect(image.rect().adjusted(2, 2, -3, -3));
    QFont font = painter.font();
    font.setPixelSize(36);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, title);
    // Painting has to end before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Eleven print records on two pages, in a private home folder.
void printRecords()
{
    for (int i = 1; i <= 11; ++i) {
        // One hour apart on the same day: the first record is at 9:00, the eleventh at 19:00, so
        // no two share a time.
        const QDateTime when = QDateTime(QDate(2026, 3, 5), QTime(8, 0)).addSecs(3600 * i);
        // Set before store(), so the record can be dated by it. The lambda holds a copy, as when
        // ends with each round.
        TimeUtil::setClock([when] { return when; });
        TemplateBean printed;
        printed.title = i == 11 ? QStringLiteral("Warehouse shelf label with a very long title that does not fit")
                                : QStringLiteral("Price tag %1").arg(i);
        // Widths run from 41 to 51, so each row shows a different size.
        printed.width = 40 + i;
        printed.height = 30;
        printed.editCoverData = cover(QStringLiteral("No. %1").arg(i));
        PrintRecord::store(printed);
    }
    // Takes the set clock away again; the pages built later should not run at 19:00 of that day.
    TimeUtil::setClock({});
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before QApplication and the storage start, so that what they look up lies in the
    // temporary folder.
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(home.path()));
    QApplication application(argc, argv);
    LocalStorage::init(std::make_shared<NoVault>());
    const QStringList arguments = application.arguments();
    const QString which = arguments.value(1, QStringLiteral("about"));
    ShotWindow window(arguments.value(2, QStringLiteral("en_US")), arguments.value(3));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *page = new MainPage;
    layout->addWidget(page);
    FakeService service;
    service.listen();
    // The options are copied, changed and put back, so the others keep their values. Both base
    // addresses lead to the fake service, whichever one the locale selects.
    NetOptions options = NetClient::instance().options();
    options.chinaBaseUrl = options.internationalBaseUrl = service.baseUrl();
    NetClient::instance().setOptions(options);
    Json questions = Json::array();
    for (int i = 1; i <= 9; ++i)
        questions.push_back(
            {{"issue",
              QStringLiteral("Question %1: how do I print a label on a roll of 40 by 30 mm labels?").arg(i).toStdString()},
             {"answer", "Open the template, choose the printer in the preview and press Print. The "
                        "printer feeds one label a copy; serial numbers count up on each label.\n"
                        "Check the label size in the printer settings when the print is shifted."}});
    // In place before the help page is built, so that its request finds the questions.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/issue/list"), FakeReply::envelope(questions));
    if (which.startsWith(QStringLiteral("records"))) {
        // The records are stored before the page that lists them is created. All modes starting
        // with "records" share this.
        printRecords();
        page->hide();
        auto *records = new TemplateRecordPage;
        layout->addWidget(records);
        QTimer::singleShot(500, records, [records, which] {
            if (which == QStringLiteral("records-chosen")) {
                // Chooses the first and third rows, leaving an unchosen one between them for
                // comparison.
                records->util()->onCheckOne(0);
                records->util()->onCheckOne(2);
            } else if (which == QStringLiteral("records-date")) {
                records->util()->onDate(records->topBar()->dateBox());
            }
        });
    } else if (which.startsWith(QStringLiteral("help"))) {
        page->hide();
        auto *help = new MineHelpPage;
        layout->addWidget(help);
        if (which == QStringLiteral("help-open"))
            QTimer::singleShot(1000, help, [help] {
                // Sections are looked up only after a second, when the questions have had time to
                // arrive; the size check covers a shorter list.
                const QList<MineHelpSection *> sections = help->findChildren<MineHelpSection *>();
                for (int i : {0, 2})
                    if (i < sections.size())
                        sections.at(i)->toggle();
            });
    } else if (which == QStringLiteral("navbar")) {
        page->hide();
        layout->addWidget(new TemplateRecordNavBar(QStringLiteral("Print records"), [] {}));
        // The stretch takes the rest of the height, so the bar stays at the top at its own height.
        layout->addStretch(1);
    }
    // Capturing by reference works because exec() runs inside main, while which is still alive.
    // The other modes do nothing here.
    QTimer::singleShot(200, &window, [&] {
        if (which == QStringLiteral("about"))
            showMineAboutDialog();
        else if (which == QStringLiteral("service"))
            showCustomerServiceDialog();
    });
    return application.exec();
}
