// One template file is one template however its path is spelled: the running application, handed
// the file again by another spelling (by a real later start for a relative path), shows the tab
// that holds it, a save keeps the one row of the file, and deleting that row leaves none behind. A
// template file that cannot be read, handed over by a later start, says so naming the file, and
// opens nothing: a damaged file, one holding a number the program cannot hold or a code's content
// no code holds, a named pipe.
#include "AppShellFixture.h"

#include "AppTranslation.h"
#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "MainLogic.h"
#include "NewTemplatePage.h"
#include "ShellFixture.h"
#include "TemplateCustomLeftBar.h"
#include "TemplateCustomPage.h"
#include "TemplateCustomUtil.h"
#include "TemplateFile.h"
#include "TemplateMoreDialog.h"
#include "WaitFor.h"
#include "components/LabelButton.h"
#include "design/BWButton.h"
#include "design/BWTextEditingController.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogActionBar.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvNodeHelpers.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <string_view>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Helpers the tests below share. They watch the application from outside its own code: the alert
// is read from the widget on top, the rows by plain SQL, and a hand-over goes either straight to
// the shell or through a real second start of the program.
class TemplateFilePathsTest : public AppShellTest
{
protected:
    // The text of the alert on top once it shows, which is then closed; empty when none shows.
    static QString answerAlert()
    {
        // When no alert comes, the empty string makes the caller's comparison with the expected
        // message fail, instead of the lines below reading a null page.
        if (!waitFor([] { return topPage<BWAlertDialog>() != nullptr; }))
            return {};
        BWAlertDialog *alert = topPage<BWAlertDialog>();
        const QLabel *text = alert->content()->findChild<QLabel *>();
        const QString shown = text ? text->text() : QString();
        QTest::mouseClick(alert->actionBar()->positiveButton(), Qt::LeftButton);
        // The alert must be gone before returning. A test that goes on to its next case would
        // otherwise find this alert still on top and take its text for the new one.
        waitFor([] { return topPage<BWAlertDialog>() == nullptr; });
        return shown;
    }

    static bool saved(EditorTab *tab)
    {
        // Empty until the callback has run, which tells a save still under way from one that
        // answered false. On a timeout the && below stops before the value is read.
        std::optional<bool> answer;
        tab->onSave([&answer](bool done) { answer = done; });
        return waitFor([&] { return answer.has_value(); }) && *answer;
    }

    // The rows of the template table: "fileDir/fileName".
    static QString rows()
    {
        // With one row the result is exactly that row's path, so comparing it with a path checks
        // the number of rows as well: a second row would make the text longer. An empty table
        // compares equal to an empty string.
        return sqliteCommand(u"SELECT fileDir || '/' || fileName FROM template ORDER BY id"_s);
    }

    // Hands `path` over as a later start would: in this process, or by the program itself started
    // in `workingFolder`.
    void handOver(const QString &path, const QString &workingFolder)
    {
        // Without a folder the path goes to the running shell in this process. A relative path
        // needs the other branch, because it has a meaning only together with the folder the later
        // start runs in.
        if (workingFolder.isEmpty()) {
            shell->pendingFiles().handOver({path});
            return;
        }
        // The spy has to listen before the second program starts, or a message that arrives early
        // would go uncounted. The start must give 0 and the running instance must receive exactly
        // one message.
        QSignalSpy received(instance.get(), &SingleInstance::received);
        EXPECT_EQ(startLater({path}, workingFolder), 0);
        EXPECT_TRUE(waitFor([&] { return received.count() == 1; }));
    }
};

} // namespace

// The cases share one running application, and each round ends with the tab, the row and the file
// gone, so the next begins from nothing. A round opens the file by its canonical path first and
// then hands over the other spelling.
TEST_F(TemplateFilePathsTest, EverySpellingOfOneFileOpensSavesAndDeletesOneTemplate)
{
    startFirst();
    ASSERT_TRUE(waitFor([&] { return shell->pendingFiles().isOpening(); }));
    ASSERT_TRUE(QDir().mkpath(home() + u"/files"_s));
    ASSERT_TRUE(QDir().mkpath(home() + u"/elsewhere"_s));
    // The link filelink points at the folder files. Two of the cases below go through it, so their
    // text differs from the real path by more than dots.
    ASSERT_TRUE(QFile::link(home() + u"/files"_s, home() + u"/filelink"_s));
    // The one form the row is expected to hold, whichever spelling was handed over. The checks on
    // the table, the read of the saved file and the last look for the file all use it.
    const QString file = CacheHelper::canonicalFilePath(home() + u"/files/Shelf.vqz"_s);

    // Worked example for the relative case: from the folder elsewhere, ../filelink leads to the
    // folder files, the next .. goes up from there to the home folder, and files/Shelf.vqz is then
    // the same file as in the first case.
    const struct
    {
        const char *name;
        QString spelling;
        QString workingFolder; // a later start of the program in this folder, when given
    } cases[] = {
        {"the same path", home() + u"/files/Shelf.vqz"_s, {}},
        {"through ..", home() + u"/files/../files/Shelf.vqz"_s, {}},
        {"through a linked folder", home() + u"/filelink/Shelf.vqz"_s, {}},
        {"relative, by a later start in another folder", u"../filelink/../files/Shelf.vqz"_s, home() + u"/elsewhere"_s},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // Written anew in each round, because the round before ended by deleting the file.
        writeTemplate(u"files/Shelf.vqz"_s);
        shell->pendingFiles().handOver({file});
        ASSERT_TRUE(waitFor([] { return titles() == QStringList{u"Shelf"_s}; })) << titles().join(u',').toStdString();
        auto *tab = qobject_cast<NewTemplatePage *>(MainLogic::getAllTemplates().first());
        ASSERT_NE(tab, nullptr);
        ASSERT_TRUE(saved(tab));
        ASSERT_EQ(rows(), file);
        // Tab 0 is selected so that the later change to index 1 proves something: the template's
        // own tab was in front after opening, and the wait below would have passed without the
        // hand-over doing anything.
        MainLogic::of()->onTabIndexChange(0);

        handOver(row.spelling, row.workingFolder);
        ASSERT_TRUE(waitFor([] { return MainLogic::of()->state().selectedIndex == 1; })) << "its tab is shown";
        EXPECT_EQ(titles(), QStringList{u"Shelf"_s}) << "no second tab";

        // The last save is in the file, under the file's one row.
        tab->logic().controller().setLabelSize(QSizeF(210, 120));
        // The label size was changed just above, so this save has something new to write. The
        // comparison with the exported document then shows that the second save reached the file,
        // not merely that the first one is still there.
        ASSERT_TRUE(saved(tab));
        EXPECT_EQ(rows(), file);
        const std::optional<TemplateBean> written = TemplateFile::read(file);
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(written->editJsonString, tab->logic().controller().exportJson());

        // Closed and deleted from the list, nothing of it is left.
        ASSERT_TRUE(MainLogic::closedTemplate(tab->record()));
        // The delete below works on the record as the list would give it, read back from the
        // table, not on the one the tab held. Its size of 1 confirms again that neither spelling
        // added a row.
        const QList<TemplateBean> listed = CacheDBUtil::queryTemplates(0);
        ASSERT_EQ(listed.size(), 1);
        std::optional<bool> deleted;
        // The continuation runs in whichever thread finishes the future, with no event loop of its
        // own needed. As in saved(), the optional tells a pending answer from a refusal.
        TemplateMoreDialog::deleteData(std::make_shared<TemplateBean>(listed.first())).then(QtFuture::Launch::Sync, [&](bool done) { deleted = done; });
        ASSERT_TRUE(waitFor([&] { return deleted.has_value(); }));
        EXPECT_TRUE(*deleted);
        EXPECT_EQ(rows(), QString());
        EXPECT_FALSE(QFile::exists(file));
    }
}

// A template renamed in its label settings is known by that name however it is opened again: its
// file handed over once more opens titled as its row, and a save keeps the row's title.
TEST_F(TemplateFilePathsTest, AFileHandedOverAgainIsTitledAsItsRow)
{
    // The file keeps the name Shelf.vqz throughout while the title changes, so a title taken from
    // the file name would show as Shelf and fail the second wait for the tab titles.
    startFirst();
    ASSERT_TRUE(waitFor([&] { return shell->pendingFiles().isOpening(); }));
    ASSERT_TRUE(QDir().mkpath(home() + u"/files"_s));
    writeTemplate(u"files/Shelf.vqz"_s);
    const QString file = CacheHelper::canonicalFilePath(home() + u"/files/Shelf.vqz"_s);
    shell->pendingFiles().handOver({file});
    ASSERT_TRUE(waitFor([] { return titles() == QStringList{u"Shelf"_s}; })) << titles().join(u',').toStdString();
    auto *tab = qobject_cast<NewTemplatePage *>(MainLogic::getAllTemplates().first());
    ASSERT_NE(tab, nullptr);

    auto *settings = tab->editorView()->findChild<LabelButton *>(u"tbar_label_set"_s);
    ASSERT_NE(settings, nullptr);
    QTest::mouseClick(settings->surface(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }));
    // The new name is put straight into the dialog's title field. It reaches the template when the
    // dialog's send button is clicked, and the table when the tab is saved afterwards.
    topPage<TemplateCustomPage>()->util()->title()->setText(u"Renamed A"_s);
    QTest::mouseClick(topPage<TemplateCustomPage>()->leftBar()->sendButton(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() == nullptr; }));
    ASSERT_TRUE(saved(tab));
    // Title and path in one text, split at the bar. From a row such as Renamed
    // A|/folder/Shelf.vqz, section 1 to the end gives /folder/Shelf.vqz.
    const QString titleRow = u"SELECT title || '|' || fileDir || '/' || fileName FROM template"_s;
    const QString row = sqliteCommand(titleRow);
    ASSERT_TRUE(row.startsWith(u"Renamed A|"_s)) << row.toStdString();
    const QString path = row.section(u'|', 1);
    // The tab is closed before the second hand-over, which therefore has to open the template anew
    // and cannot just show a tab that already has the right title.
    ASSERT_TRUE(MainLogic::closedTemplate(tab->record()));

    shell->pendingFiles().handOver({path});
    ASSERT_TRUE(waitFor([] { return titles() == QStringList{u"Renamed A"_s}; })) << titles().join(u',').toStdString();
    tab = qobject_cast<NewTemplatePage *>(MainLogic::getAllTemplates().first());
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(saved(tab));
    // The whole row is compared with the one read before closing, so both a title falling back to
    // the file's name and a changed path would show. A second row would show too.
    EXPECT_EQ(sqliteCommand(titleRow), row) << "the row keeps its title and its file";
}

// Each case puts one kind of bad content at the same path and has a later start hand it over.
// Three things are then checked: the alert names the file, neither a tab nor a row appeared, and
// what lies at the path is unchanged.
TEST_F(TemplateFilePathsTest, AFileALaterStartCannotOpenIsNamedAndNothingOpens)
{
    startFirst();
    ASSERT_TRUE(waitFor([&] { return shell->pendingFiles().isOpening(); }));
    ASSERT_TRUE(QDir().mkpath(home() + u"/files"_s));
    // A lambda that returns a value cannot use a fatal assertion, so a file that fails to open
    // gives an empty array, which the assertion after it catches.
    const QByteArray whole = [this] {
        QFile file(writeTemplate(u"whole.vqz"_s));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_FALSE(whole.isEmpty());
    // The whole file with one value of the record, or of its label document, put in.
    const Json wholeRecord = jsontext::decode(std::string_view(whole.constData(), size_t(whole.size()))).value_or(Json());
    // Text that could not be decoded became a null value, which stops the test here. Otherwise
    // every case built from the record would be refused for the wrong reason.
    ASSERT_TRUE(wholeRecord.is_object());
    // Works on a copy, so a value put in for one case does not reach the next.
    const auto withRecord = [&wholeRecord](const char *key, const Json &value) {
        Json record = wholeRecord;
        record[key] = value;
        return QByteArray::fromStdString(jsontext::encode(record));
    };
    // The label document is kept in the record as a string of JSON, not as a nested object. It has
    // to be decoded, changed, encoded to text again and stored back as a string.
    const auto withDocument = [&withRecord, &wholeRecord](const std::function<void(Json &)> &change) {
        Json document = jsontext::decode(wholeRecord.at("editJsonString").get<std::string>()).value_or(Json());
        change(document);
        return withRecord("editJsonString", jsontext::encode(document));
    };
    // A date element the editor reads as it stands, with one value put in.
    const Json date = {{"code", "datetime"}, {"id", "when"}, {"allow_resize", true}, {"allow_move", true},
                       {"offset", {{"x", 3.0}, {"y", 3.0}}}, {"size", {{"width", 60.0}, {"height", 20.0}}},
                       {"font_size", 10.0}, {"italic", false}, {"bold", false}, {"reverse", false},
                       {"date_format", "yyyy/MM/dd"}, {"date_time", 1746015514000}};
    // Proves that the element is accepted before a value is changed. A refusal in the date cases
    // then comes from the one value put in, not from a key missing here.
    ASSERT_NO_THROW(CvNodeHelpers::fromJson(date));
    // And a QR code whose content is a moment.
    const Json code = {{"code", "qrcode"}, {"id", "code"}, {"allow_resize", true}, {"allow_move", true},
                       {"offset", {{"x", 3.0}, {"y", 30.0}}}, {"size", {{"width", 60.0}, {"height", 60.0}}},
                       {"ratio_box", true}, {"lv_type", {{"type", "QrCode"}, {"name", "QR-CODE"}}},
                       {"content", "A"}, {"content_type", "time"}, {"date_time", 1746015514000}};
    // The same proof for the code element, which the two code cases start from.
    ASSERT_NO_THROW(CvNodeHelpers::fromJson(code));
    // The element is added to the document's own list under templates, so the rest of the label
    // stays valid around it.
    const auto withElement = [&withDocument](const Json &whole, const char *key, const Json &value) {
        return withDocument([&](Json &document) {
            Json element = whole;
            element[key] = value;
            document["templates"].push_back(element);
        });
    };
    const auto withDate = [&](const char *key, const Json &value) { return withElement(date, key, value); };
    const auto withCode = [&](const char *key, const Json &value) { return withElement(code, key, value); };
    enum class Kind { file, pipe, none };
    // Some values sit just past a limit. 18446744073709551615 fits 64 bits unsigned but not
    // signed. 18446744073709551621 fits neither, so it is parsed from text, and cut to 64 bits it
    // would pass as 5. The moment of 9e18 does fit a signed 64-bit number, so a check for overflow
    // alone would let it through. The kind is a file unless a row says otherwise.
    const struct
    {
        const char *name;
        QByteArray content;
        const char *message;
        Kind kind = Kind::file;
    } cases[] = {
        {"empty", QByteArray(""), "dialog_template_unreadable_tip"},
        {"truncated", whole.left(whole.size() / 2), "dialog_template_unreadable_tip"},
        {"not JSON", QByteArray("half a template {\"title\":"), "dialog_template_unreadable_tip"},
        {"without a label document", QByteArray(R"({"title":"x"})"), "dialog_template_unreadable_tip"},
        {"10^12 columns", withRecord("column_count", 1'000'000'000'000), "dialog_template_unreadable_tip"},
        {"a width of 1e308 mm", withRecord("width", 1e308), "dialog_template_unreadable_tip"},
        {"a time stamp past 64 bits", withRecord("db_ctimestamp", 18446744073709551615u), "dialog_template_unreadable_tip"},
        {"a document of 10^12 columns",
         withDocument([](Json &document) { document["schema"]["column_count"] = 1'000'000'000'000; }),
         "dialog_template_unreadable_tip"},
        {"a document 1e308 high", withDocument([](Json &document) { document["schema"]["size"]["height"] = 1e308; }),
         "dialog_template_unreadable_tip"},
        {"-2 columns", withRecord("column_count", -2), "dialog_template_unreadable_tip"},
        {"a document of -2 columns", withDocument([](Json &document) { document["schema"]["column_count"] = -2; }),
         "dialog_template_unreadable_tip"},
        {"a moment past 64 bits", withDate("date_time", Json::parse("18446744073709551621")), "dialog_template_unreadable_tip"},
        {"a moment of 1e20 ms", withDate("date_time", 1e20), "dialog_template_unreadable_tip"},
        {"a moment not whole", withDate("date_time", 1746015514000.5), "dialog_template_unreadable_tip"},
        {"a code's moment of 9e18", withCode("date_time", 9'000'000'000'000'000'000), "dialog_template_unreadable_tip"},
        {"a code's content of 1 MB", withCode("content", std::string(1 << 20, 'A')), "dialog_template_unreadable_tip"},
        {"a font size below zero", withDate("font_size", -10.0), "dialog_template_unreadable_tip"},
        {"an element width below zero", withDate("size", {{"width", -60.0}, {"height", 20.0}}),
         "dialog_template_unreadable_tip"},
        {"an element height of zero", withDate("size", {{"width", 60.0}, {"height", 0.0}}),
         "dialog_template_unreadable_tip"},
        {"a named pipe", {}, "dialog_template_unreadable_tip", Kind::pipe},
        {"not there", {}, "dialog_template_file_missing", Kind::none},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        const QString path = home() + u"/files/Broken.vqz"_s;
        // Whatever the round before left has to go: mkfifo fails on a name that exists, and the
        // last case needs nothing at the path.
        QFile::remove(path);
        if (row.kind == Kind::file) {
            // The file object ends with this block, which writes out its buffer and closes it
            // before the later start reads the path.
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(row.content);
        } else if (row.kind == Kind::pipe) {
            // No process opens the pipe for writing, so an ordinary blocking open for reading
            // would hang. The alert has to come all the same.
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }

        // Handed over as a bare name from inside its folder. The alert is expected to give the
        // full path, so the name must have been resolved against the later start's folder.
        handOver(u"Broken.vqz"_s, home() + u"/files"_s);

        EXPECT_EQ(answerAlert(), translate(QString::fromLatin1(row.message), {path}));
        EXPECT_TRUE(MainLogic::getAllTemplates().isEmpty()) << "no tab";
        EXPECT_EQ(rows(), QString()) << "no row";
        if (row.kind == Kind::file) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), row.content) << "the file as it was";
        } else if (row.kind == Kind::pipe) {
            // Looked at with stat, because opening the pipe to check it would wait for a writer.
            struct stat info {};
            ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
            EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe as it was";
        } else {
            // Handing over a missing path must not create a file there.
            EXPECT_FALSE(QFile::exists(path));
        }
    }
}
