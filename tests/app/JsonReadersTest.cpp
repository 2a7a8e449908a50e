// What the readers of JSON text that users and peers reach do with a raw NUL byte, which JSON text
// never holds: the whole text is refused with its reason, never read up to the NUL, and nothing
// that was there before is lost.
#include "AppShellFixture.h"

#include "CacheUtil.h"
#include "AppTranslation.h"
#include "CacheHelper.h"
#include "DebugCapture.h"
#include "LocalStorage.h"
#include "MainLogic.h"
#include "NetClient.h"
#include "NewTemplatePage.h"
#include "SessionToken.h"
#include "ShellFixture.h"
#include "TemplateFile.h"
#include "WaitFor.h"
#include "design/BWButton.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "state/CorvanaController.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include <functional>

namespace {

// The readers run inside a started application shell, so that files, replies, settings and
// hand-overs enter by the paths the application itself uses. The one test below feeds them in turn
// from a table.
class JsonReadersTest : public AppShellTest
{
};

// Valid JSON up to a NUL byte, and more after it.
QByteArray withNul(const QByteArray &json, const QByteArray &after)
{
    // The NUL is added as a single character, because a string literal would end at it. It
    // therefore stands at offset json.size(), which is the number the expected messages are built
    // from.
    return json + '\0' + after;
}

QString nulReason(qsizetype offset)
{
    // The offset counts bytes from the start of the text. For {"KEY_LANGUAGE":"zh_CN"}, which is
    // 24 bytes long, a NUL right after it is reported at offset 24.
    return QStringLiteral("not valid JSON: a NUL byte at offset %1").arg(offset);
}

QByteArray demoDocument()
{
    QFile file(QStringLiteral(VELLORA_SOURCE_DIR "/tests/support/demo/labels/frames.json"));
    // Trimmed, so that the size is that of the document alone and the NUL follows its last brace
    // directly. A file that cannot be opened gives an empty array, which the test asserts against.
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

NewTemplatePage *tabTitled(const QString &title)
{
    // The first tab with the title decides. Null means either that there is no such tab or that
    // the tab is of another kind than NewTemplatePage.
    for (EditorTab *tab : MainLogic::getAllTemplates()) {
        if (tab->record().title == title)
            return qobject_cast<NewTemplatePage *>(tab);
    }
    return nullptr;
}

// Whether the tab of `title` ended its loading without the document: it shows an empty label.
bool opensEmpty(const QString &title)
{
    NewTemplatePage *tab = tabTitled(title);
    // The wait for isLoaded comes first: before loading has ended, an empty node list would say
    // nothing about whether the document was refused.
    return tab && waitFor([&] { return tab->logic().isLoaded(); }) && tab->logic().loadFailed()
           && tab->logic().controller().nodes().isEmpty();
}

} // namespace

// The rows run in order and share one shell. The fetched row leaves a tab open that later rows
// count in their expected titles, so moving or removing a row means adjusting those lists as well.
TEST_F(JsonReadersTest, ARawNulByteIsRefusedByEveryReaderWithItsReasonAndNothingIsLost)
{
    startFirst();
    ASSERT_TRUE(waitFor([&] { return shell->pendingFiles().isOpening(); }));
    ToastRecorder toasts;
    qApp->installEventFilter(&toasts);
    DebugCapture log;
    const QByteArray document = demoDocument();
    ASSERT_FALSE(document.isEmpty());
    // A document that is valid on its own follows the NUL, so a reader that skipped to the second
    // part would find something to open and be caught as well.
    const QByteArray anotherDocument = R"({"schema":{"size":{"width":20.0,"height":20.0}},"templates":[]})";

    // Saved as the application saves a template, its document holding the NUL.
    const QString documentFile = home() + QStringLiteral("/document.vqz");
    TemplateBean carrier = templateRecord(QStringLiteral("inner title"));
    carrier.width = 50;
    carrier.height = 30;
    // Here the NUL is inside the document string while the record around it stays sound. The
    // refusal must then name the label document, unlike the next file, where the template file
    // itself is at fault.
    carrier.editJsonString = QString::fromUtf8(withNul(document, anotherDocument));
    ASSERT_TRUE(TemplateFile::write(documentFile, carrier));
    // The bytes as written, to compare after the refusal: failing to open a file must not change
    // it.
    const QByteArray documentFileBytes = contentOf(documentFile);

    // The template file itself holding the NUL after a record that opens on its own.
    const QString templateFile = home() + QStringLiteral("/file.vqz");
    // The carrier is used again with a sound document, so the record before the NUL would open by
    // itself. The only thing left to refuse is the NUL at offset record.size().
    carrier.editJsonString = QString::fromUtf8(document);
    const QByteArray record = QByteArray::fromStdString(jsontext::encode(carrier.toJson()));
    const QByteArray templateFileBytes = withNul(record, "{}");
    {
        // The block ends the life of the QFile, which closes it and puts the bytes on disk before
        // a reader opens the same path.
        QFile file(templateFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(templateFileBytes);
    }

    // A sign-in the service ends before the NUL, a success after it.
    const QByteArray kickOut = R"({"err":1,"msg":"expired","code":"KICK_OUT","data":null})";
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/row"),
                  FakeReply::text(200, withNul(kickOut, R"({"err":0,"data":{"v":1}})"), "application/json"));
    // Two layers, because no answer yet and an answer without a value are different. The outer one
    // is empty until the callback runs, the inner one when the request gave nothing.
    std::optional<std::optional<qint64>> answered;

    const QString preferences = CacheHelper::filePath() + QStringLiteral("/preferences.json");
    const QByteArray language = R"({"KEY_LANGUAGE":"zh_CN"})";
    const QByteArray preferencesBytes = withNul(language, R"({"KEY_LANGUAGE":"en_US"})");

    // A good template which no earlier row opens. Its title appearing in the tabs therefore comes
    // from the hand-over and from nothing else.
    const QString handedFile = writeTemplate(QStringLiteral("handed.vqz"));
    const QByteArray handOver = SingleInstance::encode({handedFile});

    service.serveFile(QStringLiteral("/files/fetched.json"), withNul(document, anotherDocument), "application/json");

    const QStringList tabsBefore = titles();
    const struct
    {
        const char *reader;
        std::function<void()> feed;
        // Compared with whole log lines, not parts of them, so a change in the wording or the path
        // of a message has to be made here too.
        QString logged;
        // An ASSERT inside one of these lambdas leaves only the lambda. The test goes on with the
        // next row, which may then start from a state it does not expect.
        std::function<void()> keeps;
    } rows[] = {
        {"a template file opened whose document holds the NUL",
         [&] { shell->pendingFiles().handOver({documentFile}); },
         QStringLiteral("template file cannot open: ") + CacheHelper::canonicalFilePath(documentFile)
             + QStringLiteral(" the label document is ") + nulReason(document.size()),
         [&] {
             EXPECT_EQ(titles(), tabsBefore) << "no tab with the label before the NUL, nor an empty one";
             BWAlertDialog *alert = topPage<BWAlertDialog>();
             ASSERT_NE(alert, nullptr);
             const QLabel *text = alert->content()->findChild<QLabel *>();
             ASSERT_NE(text, nullptr);
             EXPECT_EQ(text->text(), translate(QStringLiteral("dialog_template_unreadable_tip"),
                                               {CacheHelper::canonicalFilePath(documentFile)}));
             // Closes the alert, so that the following rows do not run with a dialog on top.
             QTest::mouseClick(alert->actionBar()->positiveButton(), Qt::LeftButton);
             EXPECT_EQ(contentOf(documentFile), documentFileBytes);
         }},
        {"a document fetched from its address holding the NUL",
         [&] {
             TemplateBean fetched = templateRecord(QStringLiteral("fetched"));
             fetched.width = 50;
             fetched.height = 30;
             // The record carries an address and no document of its own, so opening it has to
             // fetch the text. Unlike a refused file this leaves a tab, but an empty one.
             fetched.link = service.baseUrl() + QStringLiteral("/files/fetched.json");
             MainLogic::openTemplate(fetched);
         },
         QStringLiteral("template fetched opens empty: the label document is ") + nulReason(document.size()),
         [&] { EXPECT_TRUE(opensEmpty(QStringLiteral("fetched"))) << "not the label before the NUL"; }},
        {"a template file holding the NUL",
         [&] { shell->pendingFiles().handOver({templateFile}); },
         QStringLiteral("template file is ") + nulReason(record.size()) + QStringLiteral(": ") + templateFile,
         [&] {
             EXPECT_EQ(titles(), (tabsBefore + QStringList{QStringLiteral("fetched")})) << "it opens nothing";
             EXPECT_EQ(contentOf(templateFile), templateFileBytes);
         }},
        {"a service reply holding the NUL",
         [&] {
             // Signed in first, because the part before the NUL is a sign-out by the service. If
             // it were acted on, this token would be gone.
             SessionToken::setToken(QStringLiteral("still-signed-in"));
             // Reset before the request, since this row waits for the net error toast of its own
             // failure.
             netClient().resetErrorThrottle();
             netClient().get<qint64>(
                 QStringLiteral("/api/v1/row"), [](const Json &data) { return data.at("v").get<qint64>(); },
                 nullptr, [&answered](std::optional<qint64> value) { answered = value; });
         },
         QStringLiteral("GET /api/v1/row reply is ") + nulReason(kickOut.size()),
         [&] {
             ASSERT_TRUE(waitFor([&] { return answered.has_value(); }));
             EXPECT_FALSE(answered->has_value()) << "neither the part before the NUL nor the part after";
             EXPECT_EQ(SessionToken::getToken(), QStringLiteral("still-signed-in"));
             EXPECT_TRUE(waitFor([&] { return toasts.shown.contains(translate("dialog_net_error")); }))
                 << toasts.shown.join(u'|').toStdString();
         }},
        {"the settings store holding the NUL",
         [&] {
             // The store is closed before its file is replaced and opened again after, so that the
             // new content is read from disk as at a start.
             LocalStorage::close();
             QFile file(preferences);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(preferencesBytes);
             file.close();
             openStorage();
         },
         QStringLiteral("settings store ") + nulReason(language.size()) + QStringLiteral(" - set aside and starting empty: ")
             + preferences,
         [&] {
             // An empty language is the only right answer: zh_CN would come from the text before
             // the NUL and en_US from the text after it.
             EXPECT_EQ(CacheUtil::getLanguage(), QString()) << "nothing read up to the NUL";
             EXPECT_EQ(contentOf(preferences + QStringLiteral(".unreadable")), preferencesBytes) << "kept aside whole";
         }},
        {"a hand-over of a later start holding the NUL",
         [&] { writeRaw(withNul(handOver, SingleInstance::encode({templateFile}))); },
         QStringLiteral("single instance: a hand-over message that is ") + nulReason(handOver.size())
             + QStringLiteral(", dropped"),
         [&] {
             EXPECT_EQ(titles(), (tabsBefore + QStringList{QStringLiteral("fetched")})) << "it opens nothing";
             // The same message without the NUL must work afterwards, which shows that the
             // receiver dropped one message and did not stop listening.
             writeRaw(handOver);
             EXPECT_TRUE(waitFor([&] { return titles().contains(QStringLiteral("handed")); }))
                 << "the next hand-over is taken: " << titles().join(u',').toStdString();
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.reader);
        // Remembers where the log stood, so that a line left by an earlier row cannot satisfy this
        // one.
        const qsizetype from = log.lines().size();
        row.feed();
        EXPECT_TRUE(waitFor([&] { return log.lines().mid(from).contains(row.logged); }))
            << row.logged.toStdString() << "\nlogged:\n" << log.lines().mid(from).join(u'\n').toStdString();
        // Run after the wait for the log line, when the reader has already refused the text.
        // Checks that nothing opened would otherwise pass simply by being too early.
        row.keeps();
    }
    qApp->removeEventFilter(&toasts);
}
