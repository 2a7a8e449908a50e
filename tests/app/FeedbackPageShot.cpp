// Shows the feedback page in a 1200 by 700 window against the fake service on 127.0.0.1, to look
// at under a display. Arguments: the interface language as a system locale ("zh_CN", "zh_TW",
// "en_US"), a number of seconds after which it quits by itself, and what to show: "form" (with two
// pictures, the first hovered), "emoji" (the picker open over the form), "records" (a message with
// four replies, expanded, and an open reply box with a picture) or "signedout". Storage goes to a
// temporary home.
#include "AppEvents.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "FakeService.h"
#include "FeedbackPage.h"
#include "FeedbackRecordCell.h"
#include "FeedbackRecordPage.h"
#include "FeedbackRecordUtil.h"
#include "FeedbackSendPage.h"
#include "FeedbackSendUtil.h"
#include "FeedbackSendWidgets.h"
#include "FeedbackTabBar.h"
#include "LocalStorage.h"
#include "PickUtil.h"
#include "PrinterUtil.h"
#include "ScriptedPlatform.h"
#include "ShotWindow.h"
#include "SignInEnd.h"
#include "UserUtil.h"
#include "design/BWTextEditingController.h"

#include <QApplication>
#include <QBuffer>
#include <QEnterEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// Prepares the page's surroundings first and the page last: main points the environment at a
// temporary folder, scripts the service's answers, signs a user in and queues two pictures for the
// picker, then puts a FeedbackPage into a ShotWindow. The mode decides what happens next, either
// directly on the page's FeedbackSendUtil or in timers that run once application.exec() handles
// events. The two helpers write a plain coloured PNG file and build the Json of one message or
// reply, which share one shape.
QString picture(const QTemporaryDir &folder, const QString &name, QColor color, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = folder.filePath(name);
    image.save(path, "PNG");
    return path;
}

// Serves for messages and replies alike. The type is "BUG" unless the caller overwrites it, and
// replies are attached afterwards under "chats".
Json chat(const std::string &id, const std::string &time, const std::string &content, const std::string &sender,
          Json artifacts = Json::array())
{
    return Json{{"id", id},     {"ctime", time}, {"content", content}, {"sender_id", sender}, {"artifacts", artifacts},
                {"type", "BUG"}};
}

} // namespace

int main(int argc, char **argv)
{
    // Declared before everything else, so it is destroyed last and the folder outlives the window
    // and the application.
    QTemporaryDir home;
    // The variables are set before QApplication and LocalStorage::init(), so that paths derived
    // from them fall into the temporary folder.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    QApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // A mode that matches no branch below, "signedout" among them, leaves the page as it opens.
    const QString mode = arguments.value(3, QStringLiteral("form"));
    LocalStorage::init(nullptr);

    FakeService service;
    // Listening comes before baseUrl() is read, both for the service host and for the picture's
    // address.
    service.listen();
    scriptServiceEndpoints(service);
    changeServiceHost(service.baseUrl());
    QImage photo(320, 200, QImage::Format_RGB32);
    photo.fill(QColor::fromRgb(0xCFE3FF));
    QByteArray photoBytes;
    {
        // The inner scope ends the buffer, and with it the writing, before photoBytes is handed to
        // the service.
        QBuffer buffer(&photoBytes);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
    }
    service.serveFile(QStringLiteral("/files/photo.png"), photoBytes, "image/png");
    const std::string photoAddress = (service.baseUrl() + QStringLiteral("/files/photo.png")).toStdString();
    // Four replies are one more than the page shows unexpanded. The sender "u-1" is the id signed
    // in below, so the conversation has both sides; r2 brings a picture and r3 a link.
    Json chats = Json::array(
        {chat("r1", "2026-03-02 10:00:00", "Thanks for telling us. Could you send a picture of the label?", "support"),
         chat("r2", "2026-03-02 11:20:00", "Here it is.", "u-1", Json::array({Json{{"link", photoAddress}}})),
         chat("r3", "2026-03-03 09:00:00", "A fix is in version 1.0.4, see https://www.example.com/notes", "support"),
         chat("r4", "2026-03-03 09:30:00", "It works now, thank you!", "u-1")});
    Json first = chat("m1", "2026-03-01 18:05:00",
                      "The barcode prints too light on 40 x 30 labels <b>since</b> the update.", "u-1",
                      Json::array({Json{{"link", photoAddress}}, Json{{"link", photoAddress}}}));
    first["chats"] = chats;
    // This message gets no "chats" key at all, unlike the first one.
    Json second = chat("m2", "2026-02-20 08:00:00", "Please add a dark mode.", "u-1");
    second["type"] = "FEATURE";
    // 20 rows at 8 a page make 3 pages (8 + 8 + 4), so there is more than one page to choose from
    // although the list holds two messages.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/feedback/feedback-chat-page"),
                  FakeReply::envelope(Json{{"page", 1},
                                           {"page_size", 8},
                                           {"total_row", 20},
                                           {"total_page", 3},
                                           {"list", Json::array({first, second})}}));

    // Signing in happens before the page is built, so the page starts out with the user already
    // there.
    if (mode != QLatin1String("signedout")) {
        LoginBean login;
        login.token = QStringLiteral("shot-token");
        login.user.id = QStringLiteral("u-1");
        login.user.email = QStringLiteral("ann@example.com");
        login.user.profile.nickname = QStringLiteral("Ann");
        UserUtil::dealLoginData(login, {});
    }
    // Passed on by pointer, so the picker has to live as long as the page can ask it; as a local
    // of main it lasts until exec() has returned. The folder of the pictures lasts as long.
    ScriptedPicker picker;
    PickUtil::setPicker(&picker);
    QTemporaryDir pictures;
    // One answer for each of the form's two onAddImage() calls: a wide picture of 300 x 200 and a
    // tall one of 120 x 240.
    picker.answers << picture(pictures, QStringLiteral("a.png"), QColor::fromRgb(0x8FB8FF), QSize(300, 200))
                   << picture(pictures, QStringLiteral("b.png"), QColor::fromRgb(0xFFC48F), QSize(120, 240));
    PrinterUtil::setCurrentPrinter(QStringLiteral("Label P1"));

    ShotWindow window(arguments.value(1, QStringLiteral("en_US")), arguments.value(2));
    // The window owns the page. No layout is set here; the page takes over the window's size once.
    auto *page = new FeedbackPage(&window);
    page->setGeometry(window.rect());
    page->show();

    FeedbackSendUtil *form = page->sendUtil();
    if (mode == QLatin1String("form") || mode == QLatin1String("emoji")) {
        form->onType(1);
        form->content()->setText(QStringLiteral("The labels come out shifted by 2 mm to the left."));
        form->onAddImage();
        form->onAddImage();
        // The delay lets the event loop show and lay out the form first. With page as the context,
        // the timer is dropped if the page goes.
        if (mode == QLatin1String("emoji"))
            QTimer::singleShot(500, page, [page] { page->sendPage()->contentWidget()->emojiButton()->click(); });
        else
            QTimer::singleShot(500, page, [page] {
                // value(0) gives null when there is no cell, which the next check catches.
                FeedbackSendImageCell *cell = page->sendPage()->imagesWidget()->cells().value(0);
                if (!cell)
                    return;
                // Sent straight to the cell, so the hovered look does not depend on where the real
                // pointer is.
                QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
                QApplication::sendEvent(cell, &enter);
            });
    } else if (mode == QLatin1String("records")) {
        QTimer::singleShot(150, page, [page] {
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                                {});
            QApplication::sendEvent(page->tabBar()->tab(1), &release);
        });
        // Late enough for the tab change at 150 ms and for the list to arrive; with no messages by
        // then, the rows used below would not exist.
        QTimer::singleShot(1200, page, [page] {
            FeedbackRecordUtil *records = page->recordUtil();
            if (records->messages().isEmpty())
                return;
            // Expands the replies of m1 and opens the reply box on m2, so both states are visible
            // together. The picture comes from the picker's queue, which the form has not used in
            // this mode.
            records->onToggleReplies(0);
            records->onReplay(1);
            records->onAddImage(1);
        });
    }
    return application.exec();
}
