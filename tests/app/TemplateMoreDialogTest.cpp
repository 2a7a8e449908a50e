// The template item menu through its real rows, against a temporary database, real ".vqz" files
// and the fake service: what each entry does to the rows, the files, the requests, the events
// and the toasts, and what its refusals keep from happening.
#include "ShellFixture.h"

#include "AppEvents.h"
#include "CacheDBUtil.h"
#include "DialogInfoCell.h"
#include "Dialogs.h"
#include "EventBus.h"
#include "FakeEndpoints.h"
#include "FakeService.h"
#include "LaunchUtil.h"
#include "PickUtil.h"
#include "PopupOpenings.h"
#include "ScriptedPlatform.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "TemplateFile.h"
#include "TemplateMoreDialog.h"
#include "TemplateUtil.h"
#include "TestReachability.h"
#include "design/BWButton.h"
#include "design/BWTextField.h"
#include "design/dialog/BWAlertDialog.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWDialogHelper.h"
#include "design/dialog/BWDialogTextField.h"
#include "design/dialog/BWOverlayService.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The answer of an operation, once it ended (false when it never did).
bool answerOf(QFuture<bool> operation)
{
    // The result is read only after the future has finished, because QFuture::result() on an
    // unfinished one blocks the calling thread, and work that needs this thread's event loop could
    // then never end.
    if (!waitFor([&] { return operation.isFinished(); }))
        return false;
    return operation.result();
}

// The local files and the cloud document both carry this text, so the copy test can compare what
// it reads back from the chosen file with this one constant.
const QString documentText =
    QStringLiteral(R"({"schema":{"size":{"width":120.0,"height":90.0},"scale":3.0},"templates":[]})");

// Drives the menu with real mouse clicks and key presses and reads the outcome from several
// recorders. A test makes a record with localTemplate or cloudTemplate, lets choose open the menu
// and click a row, answers the dialog that follows, then waits for a toast or an event. After that
// it compares rowsText, requestPaths, events and the files on disk. The recorders gather over the
// whole test, so a later step has to count or clear what an earlier one left.
class TemplateMoreDialogTest : public ShellTest
{
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // A failed assertion returns from SetUp at once, so the application is not pointed at the
        // fake service's address unless the service is listening.
        ASSERT_TRUE(service.listen());
        ASSERT_TRUE(changeServiceHost(service.baseUrl()));
        // These are the default answers. A test that needs a refusal replaces a single endpoint
        // afterwards through service.reply, and the others keep their scripted answer.
        scriptServiceEndpoints(service);
        LaunchUtil::setLauncher(&launcher);
        PickUtil::setPicker(&picker);
        // A filter on the application object sees the events of all objects in the main thread, so
        // a toast is caught whichever widget shows it.
        qApp->installEventFilter(&toasts);
        // Each of the four events adds its own words to one list in order of arrival. Comparing
        // the whole list therefore checks the order too, and that none of the other events came.
        eventBus().on<TemplateLocalRefreshEvent>(&listener,
                                                 [this](const auto &) { events << QStringLiteral("local refresh"); });
        eventBus().on<TemplateNetRefreshEvent>(&listener,
                                               [this](const auto &) { events << QStringLiteral("net refresh"); });
        eventBus().on<TemplateLocalDeleteEvent>(&listener,
                                                [this](const auto &) { events << QStringLiteral("local delete"); });
        eventBus().on<TemplateNetDeleteEvent>(&listener,
                                              [this](const auto &) { events << QStringLiteral("net delete"); });
    }

    void TearDown() override
    {
        // This runs after each test, including those that never called TemplateUtil::init, and
        // comes before the recorders and the base fixture are taken down.
        TemplateUtil::dispose();
        qApp->removeEventFilter(&toasts);
        // The launcher and the picker are members of this fixture, so their addresses are
        // withdrawn before the members are destroyed.
        LaunchUtil::setLauncher(nullptr);
        PickUtil::setPicker(nullptr);
        ShellTest::TearDown();
    }

    // A local template: its file in the templates folder and its row, as the local list has it.
    std::shared_ptr<TemplateBean> localTemplate(const QString &title, const QString &cloudId = {}, int saveNet = 2)
    {
        // The file and the row are made from the same title and cloud id, because rename and
        // delete have to treat them as a pair. An empty cloudId makes a template without a cloud
        // copy. The default saveNet of 2 is replaced by 0 in the test that needs a template
        // waiting for its upload.
        TemplateBean record;
        record.title = title;
        record.width = 40.0;
        record.height = 30.0;
        record.id = cloudId;
        record.editCoverData = QByteArray("\x89PNG cover");
        record.editJsonString = documentText;
        const QString path = CacheDBUtil::templateFilePath(title);
        // The checks here are EXPECT ones because googletest's ASSERT macros return without a
        // value, which a function that returns a pointer cannot do.
        EXPECT_TRUE(TemplateFile::write(path, record));
        const qint64 row = CacheDBUtil::insertTemplate(
            {.filePath = path, .title = title, .width = 40.0, .height = 30.0, .netId = cloudId, .saveNet = saveNet});
        EXPECT_GE(row, 0);
        // The record is read back from the database instead of reusing the one above, so that it
        // carries the db_id and db_filePath which the tests look at later.
        return std::make_shared<TemplateBean>(CacheDBUtil::queryOneTemplate({}, QString::number(row)).value());
    }

    // A template of the cloud list, whose document and cover the fake service serves.
    std::shared_ptr<TemplateBean> cloudTemplate(const QString &title, const QString &cloudId)
    {
        // Each call serves the same two paths again, so the cloud templates of a test share one
        // document and one cover and differ by id and title.
        service.serveFile(QStringLiteral("/files/doc.json"), documentText.toUtf8(), "application/json");
        // These bytes differ from the cover localTemplate writes, so a downloaded file that holds
        // them must have got its cover from the service.
        service.serveFile(QStringLiteral("/files/cover.png"), "\x89PNG cloud cover", "image/png");
        auto record = std::make_shared<TemplateBean>();
        record->id = cloudId;
        record->title = title;
        record->width = 50.0;
        record->height = 25.0;
        // Both links are built on the fake service's own address. No db_ field is set, so the
        // record has neither a row nor a file of its own.
        record->link = service.baseUrl() + QStringLiteral("/files/doc.json");
        record->cover = service.baseUrl() + QStringLiteral("/files/cover.png");
        return record;
    }

    // Opens the menu on a button of the window, as a list cell's more button does.
    TemplateMoreDialog *openMenu(std::shared_ptr<TemplateBean> record, TemplateMoreOptions options)
    {
        // Each call makes a new button. The window is its parent and deletes it, and moreButton
        // follows just the latest one.
        moreButton = new QPushButton(window.get());
        moreButton->setGeometry(500, 300, 24, 24);
        moreButton->show();
        showTemplateMoreDialog(
            moreButton, false, [this] { ++menuDismissed; }, std::move(record), options);
        // The menu is looked up without waiting, so it must already be the top view when
        // showTemplateMoreDialog returns. Otherwise this gives null, which callers have to check.
        return menu();
    }

    static TemplateMoreDialog *menu()
    {
        // Each step may give null: no overlay service, no view on top, or a frame with another
        // dialog in it. All of these come out as "no menu".
        BWOverlayService *layer = BWOverlayService::instance();
        auto *frame = layer ? qobject_cast<BWDialogFrame *>(layer->topView()) : nullptr;
        return frame ? qobject_cast<TemplateMoreDialog *>(frame->content()) : nullptr;
    }

    // The object names stand for the rows because they do not depend on the interface language.
    // The list follows the order of the cells in the object tree, so comparing it whole checks the
    // order of the rows as well as their presence.
    static QStringList rows(TemplateMoreDialog *shown)
    {
        QStringList texts;
        for (const DialogInfoCell *cell : shown->findChildren<DialogInfoCell *>())
            texts << cell->objectName();
        return texts;
    }

    // Returns once the menu has gone, so that the next step looks at what the row led to and not
    // at the menu. A failed assertion in here ends this helper but not the test that called it.
    void choose(std::shared_ptr<TemplateBean> record, const char *row, TemplateMoreOptions options = {})
    {
        TemplateMoreDialog *shown = openMenu(std::move(record), options);
        ASSERT_NE(shown, nullptr);
        auto *cell = shown->findChild<DialogInfoCell *>(QString::fromLatin1(row));
        ASSERT_NE(cell, nullptr) << row;
        QTest::mouseClick(cell->clickArea(), Qt::LeftButton);
        EXPECT_TRUE(waitFor([] { return !BWOverlayService::instance()->isShowing(DialogTag::templateMore); }));
    }

    // The name input once it shows.
    BWAlertDialog *titleDialog() const
    {
        // The tag is tested first because other questions, such as the one before a delete, are
        // BWAlertDialog objects too, and the cast alone could not tell them from the name input.
        // The static_cast gives both return statements the same type, which the lambda's deduced
        // return type requires.
        const auto top = [] {
            BWOverlayService *layer = BWOverlayService::instance();
            if (!layer->isShowing(DialogTag::templateTitle))
                return static_cast<BWAlertDialog *>(nullptr);
            auto *frame = qobject_cast<BWDialogFrame *>(layer->topView());
            return frame ? qobject_cast<BWAlertDialog *>(frame->content()) : nullptr;
        };
        // The outcome of the wait is not looked at: after a timeout top() gives null again, and
        // callers test for that.
        waitFor([&] { return top() != nullptr; });
        return top();
    }

    void enterTitle(const QString &title)
    {
        BWAlertDialog *dialog = titleDialog();
        ASSERT_NE(dialog, nullptr);
        auto *edit = dialog->findChild<QLineEdit *>();
        ASSERT_NE(edit, nullptr);
        // The field opens with the present title, so it is selected for the typing to replace it.
        // Without this, typing "Taken" over "Shelf" would leave both words in the field. The same
        // holds for a second try in a dialog that stayed open after a refusal.
        edit->selectAll();
        QTest::keyClicks(edit, title);
        QTest::mouseClick(dialog->actionBar()->positiveButton(), Qt::LeftButton);
    }

    // Without a dialog this gives a marker text, so a comparison fails with a readable message
    // instead of crashing on a null pointer.
    QString fieldText() const
    {
        BWAlertDialog *dialog = titleDialog();
        return dialog ? dialog->findChild<QLineEdit *>()->text() : QStringLiteral("<no dialog>");
    }

    // Looks through all toasts recorded so far, so it succeeds at once for a text shown earlier in
    // the test. Steps that expect the same text again compare its count or clear the list first.
    bool toastShown(const QString &text) const
    {
        return waitFor([&] { return toasts.shown.contains(text); });
    }

    // Each entry is the path, a space and the body, such as /api/v1/template/remove {"id":"c-7"}.
    // Fetches of the document and the cover under /files/ are left out, so an empty list means
    // that no API call was made, even if files were loaded.
    QStringList requestPaths() const
    {
        QStringList paths;
        for (const RecordedRequest &request : service.requests()) {
            if (request.path.startsWith(u"/api/"))
                paths << request.path + QLatin1Char(' ') + QString::fromUtf8(request.body);
        }
        return paths;
    }

    // Columns are parted by a bar and rows by a line break, ordered by id. A template without a
    // cloud id ends in a bare bar, as in "1|Shelf|Shelf.vqz|", and an empty table gives an empty
    // text.
    static QString rowsText()
    {
        return sqliteCommand(QStringLiteral("SELECT id, title, fileName, netId FROM template ORDER BY id"));
    }

    QString folder() const { return CacheDBUtil::templateFileDir(); }

    FakeService service;
    RecordingLauncher launcher;
    ScriptedPicker picker;
    // Holds the toasts caught by the application's event filter. Messages that arrive through the
    // host are in host.toasts instead, which is where the tests look for the service's own "busy".
    ToastRecorder toasts;
    QObject listener;
    QStringList events;
    // The window owns the button, and a QPointer turns null by itself when the button is deleted.
    QPointer<QPushButton> moreButton;
    int menuDismissed = 0;
};

} // namespace

TEST_F(TemplateMoreDialogTest, TheListsChooseTheirRowsAndEveryCloseIsReported)
{
    const auto local = localTemplate(QStringLiteral("Shelf"));
    TemplateMoreDialog *shown = openMenu(local, {.showOpenFilePath = true});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->width(), TemplateMoreDialog::menuWidth);
    // The two lists differ in their fourth row: the local one offers the file's path, the cloud
    // one the download.
    EXPECT_EQ(rows(shown), (QStringList{u"generic_open"_s, u"generic_rename"_s, u"generic_copy"_s,
                                        u"template_open_file_path"_s, u"generic_delete"_s}));
    dismissTemplateMoreDialog();
    EXPECT_EQ(menuDismissed, 1);

    shown = openMenu(cloudTemplate(QStringLiteral("Cloud"), QStringLiteral("c-1")), {.showDownload = true});
    EXPECT_EQ(rows(shown), (QStringList{u"generic_open"_s, u"generic_rename"_s, u"generic_copy"_s,
                                        u"generic_download"_s, u"generic_delete"_s}));
    EXPECT_EQ(shown->findChild<DialogInfoCell *>(QStringLiteral("generic_delete"))->titleLabel()->text(),
              QStringLiteral("Delete"));
    dismissTemplateMoreDialog();
    EXPECT_EQ(menuDismissed, 2);

    choose(local, "template_open_file_path", {.showOpenFilePath = true});
    EXPECT_TRUE(waitFor([&] { return launcher.shown == QStringList{local->db_filePath}; }));
    // Choosing a row counts as a close just like the two explicit dismissals above, which makes
    // three.
    EXPECT_EQ(menuDismissed, 3);

    choose(local, "generic_open");
    EXPECT_TRUE(waitFor([&] { return titles() == QStringList{QStringLiteral("Shelf")}; }));
}

TEST_F(TemplateMoreDialogTest, RenameOfALocalTemplateMovesItsFileAndRowAndRefusesATakenName)
{
    const auto shelf = localTemplate(QStringLiteral("Shelf"));
    localTemplate(QStringLiteral("Taken"));
    PopupOpenings popups;
    choose(shelf, "generic_rename");
    // The input starts with the title the template has now, not with an empty field.
    EXPECT_EQ(fieldText(), QStringLiteral("Shelf"));

    enterTitle(QStringLiteral("Taken"));
    EXPECT_TRUE(toastShown(QStringLiteral("The template name already exists, please re-enter it")));
    EXPECT_NE(titleDialog(), nullptr) << "the dialog stays";

    // The refused input is still open, so this types into the same dialog; the later check that
    // one BWAlertDialog opened relies on that.
    enterTitle(QStringLiteral("Price tag"));
    EXPECT_TRUE(toastShown(QStringLiteral("Successfully modified")));
    // The menu works on the shared record itself, so the object the caller holds gets the new
    // title without being read again.
    EXPECT_EQ(shelf->title, QStringLiteral("Price tag"));
    // The first row keeps its id 1 while title and file name change together: the rename updates
    // the row and does not replace it.
    EXPECT_EQ(rowsText(), QStringLiteral("1|Price tag|Price tag.vqz|\n2|Taken|Taken.vqz|"));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Price tag.vqz")));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/Shelf.vqz")));
    EXPECT_TRUE(waitFor([&] { return events == QStringList{QStringLiteral("local refresh")}; }));
    EXPECT_TRUE(requestPaths().isEmpty()) << "signed out, the cloud is not asked";
    // The name input opened once the menu had gone, the loading view once the name input had.
    const QList<PopupOpenings::Opening> names = popups.of(QStringLiteral("BWAlertDialog"));
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names.first().earlierViewsLeft, 0);
    EXPECT_FALSE(names.first().openTags.contains(DialogTag::templateMore));
    const QList<PopupOpenings::Opening> loading = popups.of(QStringLiteral("BWLoadingWidget"));
    ASSERT_EQ(loading.size(), 1);
    EXPECT_EQ(loading.first().earlierViewsLeft, 0);
    EXPECT_TRUE(loading.first().openTags.isEmpty()) << loading.first().openTags.join(u',').toStdString();

    // A cancelled name input changes nothing and says nothing.
    const int toastsBefore = int(toasts.shown.size());
    choose(shelf, "generic_rename");
    BWAlertDialog *cancelled = titleDialog();
    ASSERT_NE(cancelled, nullptr);
    QTest::mouseClick(cancelled->actionBar()->negativeButton(), Qt::LeftButton);
    // Nothing is announced after a cancel, so the test waits for the pop-ups to go before it
    // checks that the toasts and the title are unchanged.
    EXPECT_TRUE(waitFor([&] { return popups.allGone(); }));
    EXPECT_EQ(toasts.shown.size(), toastsBefore);
    EXPECT_EQ(shelf->title, QStringLiteral("Price tag"));
    EXPECT_EQ(BWOverlayService::instance()->popupCount(), 0);

    // Its own title passes the name test.
    choose(shelf, "generic_rename");
    enterTitle(QStringLiteral("Price tag"));
    // The first rename already left this toast in the list, so a second one is counted; toastShown
    // would succeed without waiting.
    EXPECT_TRUE(waitFor([&] { return toasts.shown.count(QStringLiteral("Successfully modified")) == 2; }));
}

// A name is what it says without spaces at its ends: spaces alone are refused as an empty name is.
TEST_F(TemplateMoreDialogTest, ANameOfSpacesIsRefusedAndSpacesAroundANameAreDropped)
{
    const auto shelf = localTemplate(QStringLiteral("Shelf"));
    choose(shelf, "generic_rename");

    // The refusal leaves the title as it was and the dialog open, and the next enterTitle types
    // over the three spaces.
    enterTitle(QStringLiteral("   "));
    EXPECT_TRUE(toastShown(QStringLiteral("Please enter a name")));
    EXPECT_NE(titleDialog(), nullptr) << "the dialog stays";
    EXPECT_EQ(shelf->title, QStringLiteral("Shelf"));

    enterTitle(QStringLiteral("  Crate  "));
    EXPECT_TRUE(toastShown(QStringLiteral("Successfully modified")));
    EXPECT_EQ(shelf->title, QStringLiteral("Crate"));
    // The trimmed name is used throughout: "  Crate  " becomes the title Crate and the file
    // Crate.vqz, with no spaces kept in either.
    EXPECT_EQ(rowsText(), QStringLiteral("1|Crate|Crate.vqz|"));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Crate.vqz")));
}

TEST_F(TemplateMoreDialogTest, RenameOfACloudEntryWithALocalCopyRenamesBothAndNeverOverwritesAFile)
{
    // The token makes this test signed in. Without one the cloud is not asked, and the request
    // expected below would never be sent.
    SessionToken::setToken(QStringLiteral("token-1"));
    // The shared id c-7 is what ties this file and row to the cloud entry made below, which knows
    // nothing of a local path.
    const auto copy = localTemplate(QStringLiteral("Shelf"), QStringLiteral("c-7"));
    localTemplate(QStringLiteral("Taken"));
    // The bytes are kept from before the rename attempts, so that an overwrite would show even if
    // the file still existed under its name.
    const QByteArray takenBytes = [this] {
        QFile file(folder() + QStringLiteral("/Taken.vqz"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto entry = cloudTemplate(QStringLiteral("Shelf"), QStringLiteral("c-7"));

    // The cloud entry has no file of its own: the clash is tested in its local copy's folder.
    choose(entry, "generic_rename", {.showDownload = true});
    enterTitle(QStringLiteral("Taken"));
    EXPECT_TRUE(toastShown(QStringLiteral("The template name already exists, please re-enter it")));
    EXPECT_NE(titleDialog(), nullptr) << "the name input stays for another name";
    // The refused input is still showing and has to be closed, because the next step calls
    // updateTitle directly and a later one opens a new input.
    BWDialogHelper::dismiss({}, DialogTag::templateTitle);

    // A name taken meanwhile stops the rename before the cloud is asked.
    EXPECT_FALSE(answerOf(TemplateMoreDialog::updateTitle(entry, QStringLiteral("Taken"))));
    EXPECT_TRUE(requestPaths().isEmpty());
    QFile taken(folder() + QStringLiteral("/Taken.vqz"));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), takenBytes);

    choose(entry, "generic_rename", {.showDownload = true});
    enterTitle(QStringLiteral("Crate"));
    EXPECT_TRUE(toastShown(QStringLiteral("Successfully modified")));
    EXPECT_EQ(requestPaths().join(u'\n'),
              QStringLiteral(R"(/api/v1/template/update-describe {"id":"c-7","title":"Crate"})"));
    EXPECT_EQ(entry->title, QStringLiteral("Crate"));
    EXPECT_EQ(rowsText(), QStringLiteral("1|Crate|Crate.vqz|c-7\n2|Taken|Taken.vqz|"));
    // The net refresh comes before the local one, and the exact list also shows that the refused
    // attempts above sent no event.
    EXPECT_TRUE(waitFor([&] {
        return events == QStringList{QStringLiteral("net refresh"), QStringLiteral("local refresh")};
    }));

    // A refused cloud rename changes neither copy, and the user is told why.
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/template/update-describe"),
                  FakeReply::envelope(nullptr, 1, QStringLiteral("busy")));
    // The endpoint now answers with code 1 and the text "busy". The row and the shared record must
    // both keep Crate, so neither may be changed before the service has agreed.
    EXPECT_FALSE(answerOf(TemplateMoreDialog::updateTitle(entry, QStringLiteral("Box"))));
    EXPECT_EQ(rowsText(), QStringLiteral("1|Crate|Crate.vqz|c-7\n2|Taken|Taken.vqz|"));
    EXPECT_EQ(entry->title, QStringLiteral("Crate"));
    EXPECT_TRUE(waitFor([&] { return host.toasts == QStringList{QStringLiteral("busy")}; }))
        << host.toasts.join(u',').toStdString();
}

// Signed in, a local template whose cloud copy the service refuses to remove stays in both places,
// and the user is told why.
TEST_F(TemplateMoreDialogTest, ARefusedCloudDeleteKeepsBothCopiesAndSaysSo)
{
    SessionToken::setToken(QStringLiteral("token-1"));
    service.reply(QStringLiteral("POST"), QStringLiteral("/api/v1/template/remove"),
                  FakeReply::envelope(nullptr, 1, QStringLiteral("busy")));
    const auto shelf = localTemplate(QStringLiteral("Shelf"), QStringLiteral("c-7"));

    choose(shelf, "generic_delete");
    clickPositive();

    // Waiting for the refusal first means the request has been answered by the time the file, the
    // row and the missing success toast are checked.
    EXPECT_TRUE(waitFor([&] { return host.toasts == QStringList{QStringLiteral("busy")}; }))
        << host.toasts.join(u',').toStdString();
    EXPECT_EQ(requestPaths().join(u'\n'), QStringLiteral(R"(/api/v1/template/remove {"id":"c-7"})"));
    EXPECT_TRUE(QFile::exists(shelf->db_filePath));
    EXPECT_EQ(rowsText(), QStringLiteral("1|Shelf|Shelf.vqz|c-7"));
    EXPECT_FALSE(toasts.shown.contains(QStringLiteral("Successfully deleted")));
}

// A library template saved while signed out keeps the library's id in its row and file for its
// upload; renaming that copy, signed in, renames the copy alone and never asks the service to
// rename the library template.
TEST_F(TemplateMoreDialogTest, RenameOfACopyOfALibraryTemplateLeavesTheLibraryTemplateAlone)
{
    SessionToken::setToken(QStringLiteral("token-1"));
    // The record is built by hand because localTemplate sets no visibility. The public mark goes
    // into the file, while the values given for the row hold the id lib-1 but no visibility.
    TemplateBean record;
    record.title = QStringLiteral("My shelf");
    record.width = 40.0;
    record.height = 30.0;
    record.id = QStringLiteral("lib-1");
    record.visibility = TemplateBean::publicVisibility;
    record.editJsonString = documentText;
    const QString path = CacheDBUtil::templateFilePath(record.title);
    ASSERT_TRUE(TemplateFile::write(path, record));
    const qint64 row = CacheDBUtil::insertTemplate(
        {.filePath = path, .title = record.title, .width = 40.0, .height = 30.0, .netId = record.id, .saveNet = 0});
    ASSERT_GT(row, 0);
    const auto copy = std::make_shared<TemplateBean>(CacheDBUtil::queryOneTemplate({}, QString::number(row)).value());

    choose(copy, "generic_rename", {.showOpenFilePath = true});
    enterTitle(QStringLiteral("Our shelf"));

    EXPECT_TRUE(toastShown(QStringLiteral("Successfully modified")));
    // Signed in and with a cloud id, a rename would otherwise send update-describe, as it does for
    // c-7 in the test above. The empty list shows that the id alone does not decide it.
    EXPECT_TRUE(requestPaths().isEmpty()) << requestPaths().join(u'\n').toStdString();
    // The id stays in the row through the rename, so the later upload can still use it.
    EXPECT_EQ(rowsText(), QStringLiteral("1|Our shelf|Our shelf.vqz|lib-1"));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Our shelf.vqz")));
}

TEST_F(TemplateMoreDialogTest, RenameAndDeleteAreRefusedWhileTheTemplateIsOpenOrUploading)
{
    const auto open = localTemplate(QStringLiteral("Open"));
    MainLogic::openTemplate(*open);
    // Signed in with the upload queue started on a network that never answers: the template
    // saved while signed out waits for its upload.
    SessionToken::setToken(QStringLiteral("token-1"));
    // The row has to exist before loadData runs so that it is found as waiting; saveNet 0 marks it
    // so, unlike the default of 2 used for the open template.
    const auto waiting = localTemplate(QStringLiteral("Waiting"), {}, 0);
    TemplateUtil::init(std::make_unique<TestReachability>());
    TemplateUtil::loadData();
    // If the template were not waiting, the refusals below would be tested on an ordinary
    // template, so the test stops here.
    ASSERT_TRUE(TemplateUtil::isWaiting(waiting->db_id));

    const struct
    {
        std::shared_ptr<TemplateBean> record;
        QString toast;
    } rows[] = {{open, QStringLiteral("The template has been opened, please close it before proceeding!")},
                {waiting, QStringLiteral("Template synchronization in progress, please try again later")}};
    for (const auto &row : rows) {
        for (const char *entry : {"generic_rename", "generic_delete"}) {
            // Rename and delete give the same toast for a record, so without clearing, the check
            // for delete would be met by the toast from rename.
            toasts.shown.clear();
            choose(row.record, entry);
            // The refusal is told where the dialog would have opened.
            EXPECT_TRUE(toastShown(row.toast)) << entry;
            EXPECT_EQ(BWOverlayService::instance()->popupCount(), 0) << entry << ": nothing else opens";
            EXPECT_TRUE(QFile::exists(row.record->db_filePath));
        }
    }
    EXPECT_EQ(rowsText(), QStringLiteral("1|Open|Open.vqz|\n2|Waiting|Waiting.vqz|"));
    EXPECT_TRUE(requestPaths().isEmpty());
}

TEST_F(TemplateMoreDialogTest, CopyWritesALocalFileOrAsksTheCloud)
{
    const auto shelf = localTemplate(QStringLiteral("Shelf"));
    shelf->db_local = 1;
    const QString target = home() + QStringLiteral("/Shelf copy.vqz");
    // There is one answer for two requests: the first copy uses it up, and the second finds none,
    // which acts as a cancelled save dialog.
    picker.answers = {target};
    choose(shelf, "generic_copy");
    EXPECT_TRUE(toastShown(QStringLiteral("Copy successfully")));
    ASSERT_EQ(picker.requests.size(), 1);
    // The suggested name is the title with "-Copy". The user's choice decides in the end: the file
    // picked is "Shelf copy.vqz", and the new row takes its title from that.
    EXPECT_EQ(picker.requests.first().fileName, QStringLiteral("Shelf-Copy.vqz"));
    EXPECT_EQ(picker.requests.first().dialogTitle, QStringLiteral("Save to"));
    EXPECT_EQ(TemplateFile::read(target).value().editJsonString, documentText);
    EXPECT_EQ(rowsText(), QStringLiteral("1|Shelf|Shelf.vqz|\n2|Shelf copy|Shelf copy.vqz|"));

    // A cancelled save dialog does nothing and says nothing.
    const int toastsBefore = int(toasts.shown.size());
    choose(shelf, "generic_copy");
    // A cancel leaves no toast to wait for, so the second request to the picker is the sign that
    // the row's action has run.
    ASSERT_TRUE(waitFor([&] { return picker.requests.size() == 2; }));
    EXPECT_EQ(toasts.shown.size(), toastsBefore);
    EXPECT_EQ(BWOverlayService::instance()->popupCount(), 0);

    choose(cloudTemplate(QStringLiteral("Cloud"), QStringLiteral("c-3")), "generic_copy", {.showDownload = true});
    EXPECT_TRUE(waitFor([&] { return toasts.shown.count(QStringLiteral("Copy successfully")) == 2; }));
    // The data layer names the copy through its host, which this test records.
    EXPECT_EQ(requestPaths().join(u'\n'), QStringLiteral(R"(/api/v1/template/copy {"id":"c-3","title":"Cloud-)")
                                              + host.translate(QStringLiteral("generic_replica"))
                                              + QStringLiteral(R"("})"));
    EXPECT_TRUE(waitFor([&] { return events.contains(QStringLiteral("net refresh")); }));
}

TEST_F(TemplateMoreDialogTest, DownloadWritesTheTemplateWhereTheUserChose)
{
    const QString target = home() + QStringLiteral("/Cloud.vqz");
    picker.answers = {target};
    choose(cloudTemplate(QStringLiteral("Cloud"), QStringLiteral("c-4")), "generic_download", {.showDownload = true});
    EXPECT_TRUE(toastShown(QStringLiteral("Download successful")));
    EXPECT_EQ(picker.requests.value(0).fileName, QStringLiteral("Cloud.vqz"));
    EXPECT_EQ(picker.requests.value(0).dialogTitle, QStringLiteral("Download to"));
    const std::optional<TemplateBean> written = TemplateFile::read(target);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->editCoverData, QByteArray("\x89PNG cloud cover"));
    // The row ends in a bare bar: the downloaded template is a local one that does not keep the
    // cloud id c-4.
    EXPECT_EQ(rowsText(), QStringLiteral("1|Cloud|Cloud.vqz|"));

    // A cover the service does not have: no file, and the failure said.
    auto missing = cloudTemplate(QStringLiteral("Gone"), QStringLiteral("c-5"));
    // No file is served at this path, so the cover fails while the document is still available.
    // The picker has its answer ready, so the failure comes after the user has chosen a place.
    missing->cover = service.baseUrl() + QStringLiteral("/files/missing.png");
    picker.answers = {home() + QStringLiteral("/Gone.vqz")};
    choose(missing, "generic_download", {.showDownload = true});
    EXPECT_TRUE(toastShown(QStringLiteral("Download failed")));
    EXPECT_FALSE(QFile::exists(home() + QStringLiteral("/Gone.vqz")));
}

TEST_F(TemplateMoreDialogTest, DeleteAsksFirstThenRemovesTheCopiesItShould)
{
    // Signed out: only the local file and row go, though the template has a cloud id.
    const auto shelf = localTemplate(QStringLiteral("Shelf"), QStringLiteral("c-8"));
    PopupOpenings popups;
    choose(shelf, "generic_delete");
    EXPECT_EQ(alertMessage(),
              QStringLiteral("Whether to delete this template, the file cannot be restored after deletion."));
    clickNegative();
    EXPECT_TRUE(waitFor([&] { return popups.allGone(); }));
    EXPECT_TRUE(QFile::exists(shelf->db_filePath)) << "a cancelled alert deletes nothing";
    // The loading view belongs to the deletion itself, so a cancelled question must not bring it
    // up.
    EXPECT_TRUE(popups.of(QStringLiteral("BWLoadingWidget")).isEmpty());

    choose(shelf, "generic_delete");
    clickPositive();
    EXPECT_TRUE(toastShown(QStringLiteral("Successfully deleted")));
    // The question opened once the menu had gone, the loading view once the question had.
    for (const auto &opening : popups.of(QStringLiteral("BWAlertDialog")))
        EXPECT_EQ(opening.earlierViewsLeft, 0);
    const QList<PopupOpenings::Opening> loading = popups.of(QStringLiteral("BWLoadingWidget"));
    // The recorder covers both attempts, so a count of one means that the confirmed delete alone
    // showed a loading view.
    ASSERT_EQ(loading.size(), 1);
    EXPECT_EQ(loading.first().earlierViewsLeft, 0);
    EXPECT_FALSE(QFile::exists(shelf->db_filePath));
    EXPECT_EQ(rowsText(), QString());
    // The shelf has the id c-8, but with no token set the service is not asked to remove anything.
    EXPECT_TRUE(requestPaths().isEmpty());
    EXPECT_TRUE(waitFor([&] { return events == QStringList{QStringLiteral("local delete")}; }));

    // Signed in, a cloud entry with a local copy goes in both places; a cloud-only one in the cloud.
    SessionToken::setToken(QStringLiteral("token-1"));
    // The menu is opened on a separate cloud record below. The shared id c-9 is what leads the
    // delete to this file and row.
    const auto copy = localTemplate(QStringLiteral("Crate"), QStringLiteral("c-9"));
    choose(cloudTemplate(QStringLiteral("Crate"), QStringLiteral("c-9")), "generic_delete", {.showDownload = true});
    clickPositive();
    EXPECT_TRUE(waitFor([&] { return toasts.shown.count(QStringLiteral("Successfully deleted")) == 2; }));
    EXPECT_FALSE(QFile::exists(copy->db_filePath));
    EXPECT_EQ(rowsText(), QString());

    choose(cloudTemplate(QStringLiteral("Far"), QStringLiteral("c-10")), "generic_delete", {.showDownload = true});
    clickPositive();
    EXPECT_TRUE(waitFor([&] { return toasts.shown.count(QStringLiteral("Successfully deleted")) == 3; }));
    // The two requests are those made while signed in, in the order of the clicks. The id c-8 of
    // the signed-out delete is absent.
    EXPECT_EQ(requestPaths().join(u'\n'), QStringLiteral(R"(/api/v1/template/remove {"id":"c-9"})"
                                                         "\n"
                                                         R"(/api/v1/template/remove {"id":"c-10"})"));
    EXPECT_TRUE(waitFor([&] {
        // The first "local delete" is from the signed-out Shelf. Crate then adds a net and a local
        // delete, and Far, which has no local copy, adds just the net one.
        return events
               == QStringList{QStringLiteral("local delete"), QStringLiteral("net delete"),
                              QStringLiteral("local delete"), QStringLiteral("net delete")};
    }));
}
