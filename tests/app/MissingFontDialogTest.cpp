// The missing font dialog against the fake service: the question, downloads one at a time, the
// failure count, and fonts that arrive incomplete, broken or stopped leave no file behind.
#include "DialogServiceFixture.h"

#include "CacheHelper.h"
#include "Dialogs.h"
#include "MissingFontDialog.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/dialog/BWAlertDialog.h"
#include "font/FontRegistry.h"
#include "font/LvFontFamily.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Reads the whole font out of the Qt resource. An open that fails gives an empty array instead of
// an error, so a test that cuts the bytes up checks their size first.
QByteArray realFont()
{
    FontRegistry::defaultFamily(); // brings in the font resource
    QFile file(QStringLiteral(":/fonts/wqy-microhei.ttc"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers every request with a reply that promises more bytes than it sends, then hangs up.
class TruncatingServer : public QTcpServer
{
public:
    // The reply logic hangs on newConnection, so the server only needs listen() after
    // construction. The part it is given is the body of every answer, whatever path was asked for.
    explicit TruncatingServer(QByteArray part)
        : m_part(std::move(part))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the loop
            // takes them until none is pending.
            while (QTcpSocket *socket = nextPendingConnection()) {
                // The socket is the context object, so this handler is dropped together with the
                // socket it captured.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    // The promised length is ten times the body: a part of 50000 bytes is
                    // announced as 500000. The client can tell from the header that the answer is
                    // incomplete, although its status is 200.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: font/ttf\r\nContent-Length: "
                                  + QByteArray::number(m_part.size() * 10) + "\r\n\r\n" + m_part);
                    // disconnectFromHost() closes after the written bytes have gone out, so the
                    // client really receives the part before the connection ends. An abort could
                    // lose it.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    QByteArray m_part;
};

// Adds the font-specific helpers to the dialog fixture: descriptions of fonts to fetch, a view of
// the folder they land in, and access to the dialog on top. The tests judge a download by three
// things: the future's result, the folder's content and the toast.
class MissingFontDialogTest : public DialogServiceTest
{
protected:
    // The one name serves as both family and display name, so the text "Downloading Slow" can be
    // traced back to the font called Slow.
    std::shared_ptr<LvFontFamily> font(const QString &name, const QString &address)
    {
        return std::make_shared<LvFontFamily>(
            LvFontFamily::Fields{.fontFamily = name, .name = name, .downloadURL = address});
    }
    QString served(const QString &file) const { return service.baseUrl() + QStringLiteral("/fonts/") + file; }
    static QString fileOf(const QString &address) { return CacheHelper::getFontFilePath(address); }
    // Whatever lies in the fonts folder.
    static QStringList fontFolder()
    {
        // Hidden files count too, so a partial file with a dot name would show up. Sorting by name
        // keeps the comparisons with literal lists stable.
        return QDir(CacheHelper::fontsPath()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Looked up afresh on each call through the top view. With two dialogs stacked this is the
    // upper one, and it is null once the layer is empty.
    MissingFontDialog *dialog() const { return layer().topView() ? layer().topView()->findChild<MissingFontDialog *>() : nullptr; }
    // Needs an open dialog, since the result of dialog() is used unchecked. It acts on the topmost
    // dialog, so with two of them the order of opening and pressing matters.
    void press(bool positive) const
    {
        BWDialogActionBar *bar = dialog()->alert()->actionBar();
        QTest::mouseClick(positive ? bar->positiveButton() : bar->negativeButton(), Qt::LeftButton);
    }

    // Opens the dialog on `fonts`, starts the download and waits for the dialog to close.
    std::optional<MissingFontDialogResult> downloadAll(const QList<std::shared_ptr<LvFontFamily>> &fonts)
    {
        QFuture<std::optional<MissingFontDialogResult>> result = showMissingFontDialog(fonts);
        press(true);
        EXPECT_TRUE(waitFor([&] { return result.isFinished(); }));
        // QFuture::result() blocks until a result is there. Returning nullopt after a timeout lets
        // the caller's comparison fail instead of hanging the run.
        return result.isFinished() ? result.result() : std::nullopt;
    }
};

} // namespace

TEST_F(MissingFontDialogTest, TheQuestionCountsTheFontsAndItsCancelDownloadsNothing)
{
    // The first font could be fetched successfully, so an empty folder at the end means that no
    // download was started, not that one failed.
    service.reply(u"GET"_s, u"/fonts/a.ttf"_s, FakeReply::text(200, realFont(), "font/ttf"));
    QFuture<std::optional<MissingFontDialogResult>> result =
        showMissingFontDialog({font(u"A"_s, served(u"a.ttf"_s)), font(u"B"_s, served(u"b.ttf"_s))});
    ASSERT_NE(dialog(), nullptr);
    QStringList texts;
    for (const QLabel *label : dialog()->alert()->content()->findChildren<QLabel *>())
        texts << label->text();
    // Comparing the whole list also proves that the question is the single label in the content.
    EXPECT_EQ(texts, QStringList{u"2 The font is missing, do you need to download it"_s});

    // A point near the corner of the view's parent lies on the mask, away from the dialog itself.
    QTest::mouseClick(layer().topView()->parentWidget(), Qt::LeftButton, {}, QPoint(3, 3));
    // That nothing happens can't be waited for as a condition, so the event loop gets a fixed time
    // in which a wrong close would show.
    QTest::qWait(100);
    EXPECT_TRUE(layer().isShowing(DialogTag::missingFont)) << "the mask does not close it";

    press(false);
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result(), MissingFontDialogResult::cancel);
    EXPECT_TRUE(service.requestsTo(u"/fonts/a.ttf"_s).isEmpty());
    EXPECT_TRUE(fontFolder().isEmpty());
}

// Four fonts meet four fates: one good, one with no reply set up, one with a body that is no font,
// and one cut short. One file stays and 4 - 1 = 3 failures reach the toast.
TEST_F(MissingFontDialogTest, OnlyACompleteFontTheLoaderTakesIsKeptAndTheFailuresAreCounted)
{
    const QByteArray bytes = realFont();
    // Guards against an unread resource, and makes sure that the 50000 bytes below are a real
    // fraction of the font.
    ASSERT_GT(bytes.size(), 100000);
    TruncatingServer truncating(bytes.left(50000));
    ASSERT_TRUE(truncating.listen(QHostAddress::LocalHost));
    service.reply(u"GET"_s, u"/fonts/good.ttf"_s, FakeReply::text(200, bytes, "font/ttf"));
    // This answer is whole and has status 200, so the transfer gives no reason to refuse it; the
    // content has to.
    service.reply(u"GET"_s, u"/fonts/corrupt.ttf"_s, FakeReply::text(200, QByteArray(40000, 'x'), "font/ttf"));
    // listen() was called without a port and picks a free one, so the address can be built only
    // after it.
    const QString truncated = u"http://127.0.0.1:%1/fonts/truncated.ttf"_s.arg(truncating.serverPort());

    const QList<std::shared_ptr<LvFontFamily>> fonts{
        font(u"Good"_s, served(u"good.ttf"_s)), font(u"Missing"_s, served(u"missing.ttf"_s)),
        font(u"Corrupt"_s, served(u"corrupt.ttf"_s)), font(u"Truncated"_s, truncated)};
    // The result is download_done although three of four failed: it says that the run reached its
    // end, and the toast carries the failures.
    EXPECT_EQ(downloadAll(fonts), MissingFontDialogResult::download_done);

    QFile good(fileOf(served(u"good.ttf"_s)));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_EQ(good.readAll(), bytes);
    EXPECT_EQ(fontFolder(), QStringList{u"good.ttf"_s}) << "no failed font and no partial file is left";
    EXPECT_EQ(toastText(), u"3 fonts failed to download"_s);
}

TEST_F(MissingFontDialogTest, AllDownloadedShowsNoToast)
{
    service.reply(u"GET"_s, u"/fonts/one.ttf"_s, FakeReply::text(200, realFont(), "font/ttf"));
    EXPECT_EQ(downloadAll({font(u"One"_s, served(u"one.ttf"_s))}), MissingFontDialogResult::download_done);
    EXPECT_EQ(fontFolder(), QStringList{u"one.ttf"_s});
    EXPECT_EQ(toastText(), QString());
}

TEST_F(MissingFontDialogTest, CancelStopsTheRunningDownloadAndLeavesNoPartOfIt)
{
    const QByteArray bytes = realFont();
    service.reply(u"GET"_s, u"/fonts/first.ttf"_s, FakeReply::text(200, bytes, "font/ttf"));
    // The first request for the slow font is held for 4000 ms, long enough to cancel in the
    // middle. The plain reply set after it serves the second opening.
    service.replyOnce(u"GET"_s, u"/fonts/slow.ttf"_s, FakeReply::text(200, bytes, "font/ttf").delayed(4000));
    service.reply(u"GET"_s, u"/fonts/slow.ttf"_s, FakeReply::text(200, bytes, "font/ttf"));
    service.reply(u"GET"_s, u"/fonts/third.ttf"_s, FakeReply::text(200, bytes, "font/ttf"));
    const QList<std::shared_ptr<LvFontFamily>> fonts{font(u"First"_s, served(u"first.ttf"_s)),
                                                     font(u"Slow"_s, served(u"slow.ttf"_s)),
                                                     font(u"Third"_s, served(u"third.ttf"_s))};

    QFuture<std::optional<MissingFontDialogResult>> result = showMissingFontDialog(fonts);
    press(true);
    // The second font becomes current once the first is finished, so from here one download is
    // complete and one is running.
    ASSERT_TRUE(waitFor([&] { return dialog() && dialog()->logic()->state().currentFont == fonts[1]; }));
    EXPECT_EQ(dialog()->countLabel()->text(), u"1/3"_s);
    // One finished font of three: 1000 / 3 rounded down is 333.
    EXPECT_EQ(dialog()->progressBar()->value(), 333);
    EXPECT_TRUE(dialog()->currentFontLabel()->text().startsWith(u"Downloading Slow"_s));
    EXPECT_EQ(dialog()->alert()->actionBar()->positiveButton(), nullptr) << "cancel is the only control";
    press(false);
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    EXPECT_EQ(result.result(), MissingFontDialogResult::download_cancel);
    // Without this wait the folder would be read before the delayed answer was due, and a file
    // written late would go unnoticed.
    ASSERT_TRUE(waitFor([&] { return service.heldReplies() == 0; })) << "the stopped font's answer is past";
    EXPECT_EQ(fontFolder(), QStringList{u"first.ttf"_s}) << "the finished font stays, the stopped one leaves nothing";
    EXPECT_TRUE(service.requestsTo(u"/fonts/third.ttf"_s).isEmpty()) << "nothing more starts after a cancel";
    EXPECT_EQ(toastText(), QString());

    // The next opening downloads what is still missing, from the start.
    EXPECT_EQ(downloadAll({fonts[1], fonts[2]}), MissingFontDialogResult::download_done);
    // The first font is still there from the cancelled run, while the other two come from this
    // one.
    EXPECT_EQ(fontFolder(), (QStringList{u"first.ttf"_s, u"slow.ttf"_s, u"third.ttf"_s}));
}

// A second tab asks while the first tab's fonts download: the second dialog stacks over the first,
// the first closes when its download is done, and the second stays until it is answered.
TEST_F(MissingFontDialogTest, TwoDialogsStackAndEachClosesOnlyItself)
{
    service.reply(u"GET"_s, u"/fonts/first.ttf"_s, FakeReply::text(200, realFont(), "font/ttf"));
    QFuture<std::optional<MissingFontDialogResult>> first = showMissingFontDialog({font(u"First"_s, served(u"first.ttf"_s))});
    // A QPointer turns null when its dialog is deleted, so the later comparisons can't touch a
    // dead object.
    const QPointer<MissingFontDialog> firstDialog = dialog();
    ASSERT_NE(firstDialog, nullptr);
    // Has to come before the second dialog opens, because press() would reach that one afterwards.
    press(true);
    QFuture<std::optional<MissingFontDialogResult>> second =
        showMissingFontDialog({font(u"Second"_s, served(u"second.ttf"_s))});
    const QPointer<MissingFontDialog> secondDialog = dialog();
    ASSERT_NE(secondDialog, nullptr);
    ASSERT_NE(secondDialog, firstDialog);
    EXPECT_FALSE(first.isFinished()) << "the second does not close the first";

    ASSERT_TRUE(waitFor([&] { return first.isFinished(); }));
    EXPECT_EQ(first.result(), MissingFontDialogResult::download_done);
    EXPECT_EQ(fontFolder(), QStringList{u"first.ttf"_s});
    EXPECT_FALSE(second.isFinished()) << "the first one's end leaves the second open";
    EXPECT_TRUE(layer().isShowing(DialogTag::missingFont));
    ASSERT_EQ(dialog(), secondDialog.data());

    // The second dialog is the top one now, so this press answers it with cancel and its font is
    // not requested.
    press(false);
    ASSERT_TRUE(waitFor([&] { return second.isFinished(); }));
    EXPECT_EQ(second.result(), MissingFontDialogResult::cancel);
    EXPECT_FALSE(layer().isShowing(DialogTag::missingFont));
    EXPECT_TRUE(service.requestsTo(u"/fonts/second.ttf"_s).isEmpty());
}
