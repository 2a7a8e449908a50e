// The font family picker and the font size box in a shown window: the host's groups with their
// titles and rows, the mark of the current font, downloads the test completes by hand (the ring,
// no second download while one runs, a font applied only once its file exists, two at once, late
// reports after the picker is gone), a new font list from the host, and the size box's limits.
#include "FakeCorvanaHost.h"

#include "custom/CustomFlyoutTargetBuilder.h"
#include "design/BWProgressRing.h"
#include "design/BWTranslation.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/EnclosingWidget.h"
#include "fluent/FluentMenuFlyout.h"
#include "fluent/FlyoutController.h"
#include "label/ImageHoverButton.h"
#include "pickers/FontMenuEntries.h"
#include "pickers/LabelFontFamilyDropdown.h"
#include "pickers/LabelFontSizeDropdown.h"
#include "state/CorvanaController.h"

#include "LabelLocalizationsDelegate.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A host whose font downloads run until the test ends them. Its row pictures name the font and the
// cover the real host would show: chosen, downloaded (the file is in the font folder) or normal.
class HandDownloadHost : public FakeCorvanaHost
{
public:
    QWidget *builderFontMenuFlyoutImage(CorvanaController &controller, const LabelTextFontListItem &item,
                                        bool selected) override
    {
        // The base class is called only to record the request; the widget it returns has no other
        // owner, so it is deleted here.
        delete FakeCorvanaHost::builderFontMenuFlyoutImage(controller, item, selected);
        LabelTextFontListItem probe = item;
        // Selection is tested first, so the current font shows "chosen" whether or not its file is
        // in the folder.
        const QString cover = selected                                        ? QStringLiteral("chosen")
                              : probe.existsSyncPath(controller.fontFolder()) ? QStringLiteral("downloaded")
                                                                              : QStringLiteral("normal");
        return new QLabel(item.id() + QLatin1Char(':') + cover);
    }

    QFuture<void> downloadFont(const LabelTextFontListItemPtr &item, DownloadProgress onProgress) override
    {
        // Records the call with an empty callback. As long as the operation is neither scripted
        // nor held, the base reports no progress and its future is finished on return, so a ring
        // that keeps turning in these tests rests on the reports and not on the future.
        QFuture<void> recorded = FakeCorvanaHost::downloadFont(item, {});
        // Entered before Start is reported, so the download can already be found by finish when
        // the picker reacts to that report.
        running.append({item, onProgress});
        onProgress(QVariant(), LabelDownLoadState::Start);
        return recorded;
    }

    // Ends the oldest running download of `id`: done writes the font's file first.
    void finish(const QString &id, LabelDownLoadState state, const QString &folder)
    {
        for (qsizetype i = 0; i < running.size(); ++i) {
            if (running[i].item->id() != id)
                continue;
            // Taken out before the report goes out, so if the report leads to a new download of
            // the same font, that one stands as its own entry.
            const Running download = running.takeAt(i);
            // The file is closed at the end of this block, before Done is reported, so a picker
            // that checks the folder in response finds it there. Any other state leaves the folder
            // as it was.
            if (state == LabelDownLoadState::Done) {
                QFile file(folder + QLatin1Char('/') + *download.item->fileName());
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("font");
            }
            download.onProgress(QVariant(), state);
            return;
        }
        ADD_FAILURE() << "no download of " << id.toStdString() << " runs";
    }

    int downloadsOf(const QString &id) const
    {
        // Counts from the start of the test, finished and failed downloads included, so a retry
        // raises it to 2.
        return int(std::count(calls().cbegin(), calls().cend(), HostCall{QStringLiteral("downloadFont"), {id}}));
    }

private:
    // Holds the callback itself, independent of the picker that passed it, which is what lets a
    // test report progress after that picker has been deleted.
    struct Running
    {
        LabelTextFontListItemPtr item;
        DownloadProgress onProgress;
    };
    QList<Running> running;
};

// Each field gets a different text so a test can tell which one was used: font("a") has id "a",
// family "a Sans", file "a.ttf" and name "A".
LabelTextFontListItemPtr font(const QString &id)
{
    return std::make_shared<LabelTextFontListItem>(
        LvFontFamily::Fields{.fontFamily = id + QStringLiteral(" Sans"),
                             .fileName = id + QStringLiteral(".ttf"),
                             .name = id.toUpper(),
                             .downloadURL = QStringLiteral("https://fonts.example/") + id + QStringLiteral(".ttf")},
        id, LabelTextFontListItem::Covers{});
}

// Members are destroyed in reverse order, so the window and the picker inside it go first, while
// the editor, the host and the chosen list they refer to still exist. Keep window declared after
// these.
struct FontPickerTest : ::testing::Test
{
    QTemporaryDir fonts;
    HandDownloadHost host;
    std::unique_ptr<CorvanaController> editor;
    QList<LvFontFamilyPtr> chosen;
    QWidget window;
    // Owned by the window once placed; the QPointer turns null when a test deletes the picker.
    QPointer<LabelFontFamilyDropdown> picker;

    void SetUp() override
    {
        ASSERT_TRUE(fonts.isValid());
        // The font folder is the test's own temporary one, so a font counts as present only if the
        // test put its file there.
        editor = std::make_unique<CorvanaController>(CorvanaSettings{.fontDirPath = fonts.path(), .size = QSizeF(60, 40)});
        editor->setDelegates(&host, &host);
        // Keys missing from the table come back unchanged.
        BWTranslation::install([](const QString &key) {
            static const QHash<QString, QString> table{{QStringLiteral("language_zh_CN"), QStringLiteral("简体中文")},
                                                       {QStringLiteral("language_en_US"), QStringLiteral("English")},
                                                       {QStringLiteral("language_"), QString()}};
            return table.value(key, key);
        });
        host.answer(QStringLiteral("builderFontGroupList"),
                    QList<LabelTextFontGroup>{{QStringLiteral("zh_CN"), {font(QStringLiteral("a"))}},
                                              {QStringLiteral("en_US"),
                                               {font(QStringLiteral("b")), font(QStringLiteral("c"))}}});
        window.resize(400, 600);
        (new QVBoxLayout(&window))->setAlignment(Qt::AlignTop);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        BWOverlayService::install(&window, {});
    }

    // The installed translation is shared by the whole process and would otherwise carry over into
    // the tests that run next.
    void TearDown() override { BWTranslation::install({}); }

    LabelFontFamilyDropdownOptions options(LvFontFamilyPtr current = {})
    {
        return {.controller = editor.get(),
                .width = 146,
                .currentFont = std::move(current),
                .onChanged = [this](const LvFontFamilyPtr &font) { chosen.append(font); }};
    }

    void place(LabelFontFamilyDropdownOptions settings)
    {
        picker = new LabelFontFamilyDropdown(std::move(settings));
        window.layout()->addWidget(picker);
        // The window is already on screen, and a child added to a visible window is not shown at
        // once by itself, so the clicks that follow need this call.
        picker->show();
    }

    FlyoutController *menu() const { return picker->button()->button()->controller(); }

    // A failing ASSERT returns from this helper only; the test that called it carries on.
    void open()
    {
        QTest::mouseClick(picker->button()->button(), Qt::LeftButton);
        ASSERT_TRUE(menu()->isOpen());
    }

    // Gives null when no shown row has this id. The tests look rows up again after each step
    // instead of keeping a pointer, so they do not depend on a row surviving a change of state.
    FontMenuRow *row(const QString &id) const
    {
        for (FontMenuRow *shown : picker->shownRows()) {
            if (shown->fontId() == id)
                return shown;
        }
        return nullptr;
    }

    // Reads the "id:cover" text that HandDownloadHost puts in its label. Any other picture gives
    // an empty string, which matches no expected text.
    static QString pictureOf(const FontMenuRow *row)
    {
        const auto *label = qobject_cast<const QLabel *>(row->picture());
        return label ? label->text() : QString();
    }

    // A mark may be a tick or a ring, so its type decides. A row without a mark gives false, since
    // qobject_cast passes null through.
    static bool ringsIn(const FontMenuRow *row) { return qobject_cast<BWProgressRing *>(row->mark()) != nullptr; }

    void press(const QString &id)
    {
        FontMenuRow *shown = row(id);
        ASSERT_NE(shown, nullptr) << id.toStdString();
        QTest::mouseClick(shown, Qt::LeftButton);
    }
};

} // namespace

TEST_F(FontPickerTest, MenuShowsEachGroupTitleThenItsFontsAndMarksADocumentsPlainRecordById)
{
    // A font record read from a document carries no id: its family name is compared.
    place(options(std::make_shared<LvFontFamily>(
        LvFontFamily::Fields{.fontFamily = QStringLiteral("b"), .name = QStringLiteral("Bee")})));
    // The button shows the record's own name, "Bee", although the row with id "b" is named "B".
    // That row's family is "b Sans", so the tick expected below can only come from comparing the
    // record's family with the row's id.
    EXPECT_EQ(picker->button()->titleText(), QStringLiteral("Bee"));
    open();

    auto *list = qobject_cast<FluentMenuFlyout *>(menu()->layer()->root()->content());
    ASSERT_NE(list, nullptr);
    QStringList shown;
    // A row's picture is a QLabel as well, so labels enclosed by a row are skipped; otherwise
    // "a:normal" would be listed a second time as a title.
    for (QWidget *child : list->findChildren<QWidget *>()) {
        if (auto *row = qobject_cast<FontMenuRow *>(child))
            shown << QStringLiteral("row ") + pictureOf(row) + (row->mark() ? QStringLiteral(" ticked") : QString());
        else if (auto *title = qobject_cast<QLabel *>(child); title && !enclosingWidget<FontMenuRow>(title))
            shown << QStringLiteral("title ") + title->text();
    }
    EXPECT_EQ(shown, QStringList({QStringLiteral("title 简体中文"), QStringLiteral("row a:normal"),
                                  QStringLiteral("title English"), QStringLiteral("row b:chosen ticked"),
                                  QStringLiteral("row c:normal")}));
    EXPECT_EQ(row(QStringLiteral("a"))->height(), FontMenuRow::rowHeight);
    EXPECT_EQ(menu()->layer()->root()->box().width(), 210);
    EXPECT_LE(menu()->layer()->root()->box().height(), 350);
}

TEST_F(FontPickerTest, WithoutCurrentFontTheButtonNamesTheDefaultAndNoRowIsMarked)
{
    // With an empty folder and no current font, all three rows must show the normal cover.
    place(options());
    EXPECT_EQ(picker->button()->titleText(), vlTr(QStringLiteral("default_font")));
    open();
    for (const QString &id : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        ASSERT_NE(row(id), nullptr);
        EXPECT_EQ(row(id)->mark(), nullptr) << id.toStdString();
        EXPECT_EQ(pictureOf(row(id)), id + QStringLiteral(":normal"));
    }
}

TEST_F(FontPickerTest, AMissingFontDownloadsOnceWithItsRingAndIsAppliedByAPressAfterItIsDone)
{
    place(options());
    open();
    // a.ttf is not in the folder yet, so this press starts a download instead of choosing the
    // font.
    press(QStringLiteral("a"));
    EXPECT_EQ(host.downloadsOf(QStringLiteral("a")), 1);
    EXPECT_TRUE(picker->isDownloading(QStringLiteral("a")));
    ASSERT_NE(row(QStringLiteral("a")), nullptr) << "the menu stays open";
    EXPECT_TRUE(ringsIn(row(QStringLiteral("a"))));
    EXPECT_TRUE(chosen.isEmpty());

    press(QStringLiteral("a"));
    EXPECT_EQ(host.downloadsOf(QStringLiteral("a")), 1) << "a press while it downloads does nothing";
    EXPECT_TRUE(menu()->isOpen());

    host.finish(QStringLiteral("a"), LabelDownLoadState::Done, fonts.path());
    EXPECT_FALSE(picker->isDownloading(QStringLiteral("a")));
    ASSERT_NE(row(QStringLiteral("a")), nullptr);
    // The ring goes and no tick takes its place, because a finished download does not make the
    // font the current one.
    EXPECT_EQ(row(QStringLiteral("a"))->mark(), nullptr);
    EXPECT_EQ(pictureOf(row(QStringLiteral("a"))), QStringLiteral("a:downloaded"));
    EXPECT_TRUE(chosen.isEmpty()) << "the end of a download applies nothing";
    EXPECT_TRUE(menu()->isOpen());

    // The same press as before, but the file now exists, so it chooses the font and closes the
    // menu.
    press(QStringLiteral("a"));
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(LabelFontFamilyDropdown::identityOf(*chosen.first()), QStringLiteral("a"));
    // The chosen record carries the folder its file lies in, not just the file's name.
    EXPECT_EQ(chosen.first()->fontFolder(), fonts.path());
    EXPECT_TRUE(QTest::qWaitFor([this] { return !menu()->isOpen(); }));
    EXPECT_EQ(host.downloadsOf(QStringLiteral("a")), 1);
}

TEST_F(FontPickerTest, TwoDownloadsRunAtOnceAndAFailedOneCanStartAgain)
{
    place(options());
    open();
    press(QStringLiteral("a"));
    press(QStringLiteral("c"));
    EXPECT_TRUE(ringsIn(row(QStringLiteral("a"))));
    EXPECT_TRUE(ringsIn(row(QStringLiteral("c"))));
    EXPECT_FALSE(ringsIn(row(QStringLiteral("b"))));

    // A failure writes no file, so the cover stays normal and the next press has to download
    // again, bringing the count for c to 2.
    host.finish(QStringLiteral("c"), LabelDownLoadState::Fail, fonts.path());
    EXPECT_FALSE(ringsIn(row(QStringLiteral("c"))));
    EXPECT_EQ(pictureOf(row(QStringLiteral("c"))), QStringLiteral("c:normal"));
    EXPECT_TRUE(ringsIn(row(QStringLiteral("a")))) << "the other download still runs";

    press(QStringLiteral("c"));
    EXPECT_EQ(host.downloadsOf(QStringLiteral("c")), 2);
    EXPECT_TRUE(ringsIn(row(QStringLiteral("c"))));
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(FontPickerTest, ThePresentFontIsAppliedAtOnceWithoutADownload)
{
    // The file is left empty: being there is enough for the font to count as downloaded.
    QFile file(fonts.filePath(QStringLiteral("b.ttf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    place(options());
    open();
    EXPECT_EQ(pictureOf(row(QStringLiteral("b"))), QStringLiteral("b:downloaded"));
    press(QStringLiteral("b"));
    EXPECT_EQ(host.downloadsOf(QStringLiteral("b")), 0);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first()->name(), QStringLiteral("B"));
    EXPECT_TRUE(QTest::qWaitFor([this] { return !menu()->isOpen(); }));
}

TEST_F(FontPickerTest, DownloadsEndingAfterThePickerIsGoneAreIgnoredAndItsSuccessorShowsNoRing)
{
    place(options());
    open();
    press(QStringLiteral("a"));
    delete picker.data();
    // The menu's rows live in the window rather than under the picker, and they go only once
    // events are processed. Waiting here keeps old rows out of the second half of the test.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.findChildren<FontMenuRow *>().isEmpty(); }));

    // Calls the deleted picker's callback, which must cope with its owner being gone. The file is
    // still written, so the next picker shows the font as downloaded.
    host.finish(QStringLiteral("a"), LabelDownLoadState::Done, fonts.path());
    place(options());
    open();
    EXPECT_FALSE(picker->isDownloading(QStringLiteral("a")));
    EXPECT_EQ(row(QStringLiteral("a"))->mark(), nullptr);
    EXPECT_EQ(pictureOf(row(QStringLiteral("a"))), QStringLiteral("a:downloaded"));
}

TEST_F(FontPickerTest, NewSettingsTakeANewFontListFromTheHostAndKeepTheRunningDownloads)
{
    place(options());
    open();
    press(QStringLiteral("a"));
    // This copy shares its storage with the picker's list, so comparing constData below asks for
    // the same storage and not just for equal fonts.
    const QList<LabelTextFontGroup> held = picker->fontGroups();

    // The same list again: the groups stay the ones held.
    picker->setOptions(options(font(QStringLiteral("c"))));
    EXPECT_EQ(picker->fontGroups().constData(), held.constData());
    EXPECT_EQ(picker->button()->titleText(), QStringLiteral("C"));

    // Font a is passed on as the same object so that its running download still has a row in the
    // new list. answer only replaces the script; the picker learns of it when setOptions makes it
    // ask the host again.
    host.answer(QStringLiteral("builderFontGroupList"),
                QList<LabelTextFontGroup>{{QString(), {held.first().fonts.first(), font(QStringLiteral("d"))}}});
    picker->setOptions(options());
    ASSERT_EQ(picker->fontGroups().size(), 1);
    EXPECT_TRUE(picker->isDownloading(QStringLiteral("a")));

    // The menu open since before keeps its rows; the next opening shows the new list.
    QTest::keyClick(menu()->layer(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !menu()->isOpen(); }));
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.findChildren<FontMenuRow *>().isEmpty(); }));
    open();
    QStringList ids;
    for (const FontMenuRow *shown : picker->shownRows())
        ids << shown->fontId();
    EXPECT_EQ(ids, QStringList({QStringLiteral("a"), QStringLiteral("d")}));
    // The row is new but its ring is back: the running download is remembered by the picker, not
    // by the row that was pressed.
    EXPECT_TRUE(ringsIn(row(QStringLiteral("a"))));
}

TEST_F(FontPickerTest, ADisabledPickerDoesNotOpen)
{
    LabelFontFamilyDropdownOptions settings = options();
    settings.disabled = true;
    place(settings);
    // Clicks directly instead of calling open, which would fail because it asserts that the menu
    // opened.
    QTest::mouseClick(picker->button()->button(), Qt::LeftButton);
    EXPECT_FALSE(menu()->isOpen());
}

namespace {

struct FontSizeBoxTest : ::testing::Test
{
    // Before the window, which reports to them while it closes.
    QList<NumberValue> changes;
    QStringList texts;
    QList<NumberValue> focusLosses;
    QWidget window;
    // A second field for the focus to move to, so that Tab really leaves the box.
    QLineEdit *other = nullptr;
    LabelFontSizeDropdown *box = nullptr;

    void SetUp() override
    {
        box = new LabelFontSizeDropdown({.width = 86,
                                         .value = 12,
                                         .onChanged = [this](NumberValue v) { changes << v; },
                                         .onTextChanged = [this](const QString &t) { texts << t; },
                                         .onFocusLost =
                                             [this](NumberValue v) {
                                                 focusLosses << v;
                                                 return NumberValue();
                                             }});
        auto *column = new QVBoxLayout(&window);
        column->addWidget(box);
        other = new QLineEdit;
        column->addWidget(other);
        window.resize(300, 600);
        window.show();
        // Keyboard focus counts only in the active window; without this, hasFocus and the focus
        // loss reports could not be relied on.
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        BWOverlayService::install(&window, {});
    }

    QLineEdit *edit() const { return box->numberBox()->lineEdit(); }
    // Selecting everything first makes the keys replace the old value instead of adding to it.
    // Nothing is committed here; the tests do that with Tab or Return.
    void type(const QString &text)
    {
        edit()->setFocus(Qt::MouseFocusReason);
        edit()->selectAll();
        QTest::keyClicks(edit(), text);
    }
};

} // namespace

TEST_F(FontSizeBoxTest, ATypedTwoIsRaisedToThreeWhenTheBoxIsLeft)
{
    type(QStringLiteral("2"));
    QTest::keyClick(edit(), Qt::Key_Tab);
    ASSERT_TRUE(other->hasFocus());
    // Only the corrected value is reported: 2 lies below the lower limit of 3 and must not appear
    // as a change first. The focus loss call gets the corrected value too.
    EXPECT_EQ(changes, QList<NumberValue>({3.0}));
    EXPECT_EQ(focusLosses, QList<NumberValue>({3.0}));
}

TEST_F(FontSizeBoxTest, ASecondDecimalIsRefusedAndTheKeysStepByOneAndTen)
{
    // The 5 is refused as it is typed, leaving 12.3. Return commits that, Up adds 1 to give 13.3,
    // and Page Up adds 10 to give 23.3.
    type(QStringLiteral("12.35"));
    EXPECT_EQ(edit()->text(), QStringLiteral("12.3"));
    QTest::keyClick(edit(), Qt::Key_Return);
    QTest::keyClick(edit(), Qt::Key_Up);
    QTest::keyClick(edit(), Qt::Key_PageUp);
    EXPECT_EQ(changes, QList<NumberValue>({12.3, 13.3, 23.3}));
    // 400 is above the upper limit, so committing it gives 300.
    type(QStringLiteral("400"));
    QTest::keyClick(edit(), Qt::Key_Return);
    EXPECT_EQ(changes.last(), NumberValue(300.0));
}

TEST_F(FontSizeBoxTest, PickingSeventyTwoAppliesItWithoutTheFocusLossCall)
{
    const QList<DropdownNumberItem> items = box->listItems();
    // The list runs from 3 to 72 in whole steps, which makes 72 - 3 + 1 = 70 entries. Size n
    // therefore sits at index n - 3, and the current 12 at index 9.
    ASSERT_EQ(items.size(), 70);
    EXPECT_EQ(items.first().value, 3);
    EXPECT_EQ(items.last().value, 72);
    EXPECT_TRUE(items[12 - 3].selected);

    QTest::mouseClick(box->arrow(), Qt::LeftButton);
    ASSERT_TRUE(box->listOpen());
    FlyoutLayer *layer = box->flyoutTarget()->controller()->layer();
    // The list has a width of its own, 100, and does not follow the box's 86.
    EXPECT_EQ(layer->root()->box().width(), 100);
    EXPECT_LE(layer->root()->box().height(), 350);
    auto *list = qobject_cast<FluentMenuFlyout *>(layer->root()->content());
    ASSERT_NE(list, nullptr);
    const QList<FluentFlyoutListTitle *> rows = list->findChildren<FluentFlyoutListTitle *>();
    ASSERT_EQ(rows.size(), 70);
    // Opening the list moves the keyboard focus to it, which the box reports as its focus loss.
    const QList<NumberValue> beforePick = focusLosses;
    // QTest hands the click straight to the row widget, so the last row does not have to be
    // scrolled into view first.
    QTest::mouseClick(rows.last(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !box->listOpen(); }));
    EXPECT_EQ(changes, QList<NumberValue>({72.0}));
    // The text is reported with one decimal even for a whole size, and once only.
    EXPECT_EQ(texts, QStringList({QStringLiteral("72.0")}));
    EXPECT_EQ(focusLosses, beforePick) << "the pick itself";
}
