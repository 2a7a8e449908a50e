// The new-template dialog through its real widgets: opened from the registry, filled by typing
// into its inputs, clicking its arrows, choices and pickers, and confirmed with its button; what it
// shows, what it hands back, what it remembers, and the label preview it draws.
#include "DialogServiceFixture.h"

#include "CacheUtil.h"
#include "AppTranslation.h"
#include "AppUtil.h"
#include "CacheHelper.h"
#include "CacheKeys.h"
#include "CachedLists.h"
#include "Dialogs.h"
#include "MainLogic.h"
#include "MainPage.h"
#include "PickUtil.h"
#include "PictureSamples.h"
#include "ScriptedPlatform.h"
#include "Tap.h"
#include "TemplateCustomCells.h"
#include "TemplateCustomInput.h"
#include "TemplateCustomLeftBar.h"
#include "TemplateCustomPage.h"
#include "TemplateCustomRightBar.h"
#include "TemplateCustomUtil.h"
#include "TimeUtil.h"
#include "custom/CustomTabView.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/BWTextEditingController.h"
#include "design/BWTextField.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "fluent/TabStripButton.h"
#include "pickers/LabelColorPicker.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QLineEdit>
#include <QTest>

using namespace Qt::StringLiterals;

// Texts in failures, readable.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The values are the rows of the kind drop-down; rectangle and circle are also the indexes of the
// shape choices. The enum is unscoped, so they pass as int.
enum Kind { rectangle = 0, circle = 1, customize = 2 };

// A test normally calls open() first, which sets `page` and `result`; the helpers below work on
// that page, and send() confirms the dialog and reads the answer. The shapes come from the fake
// service in SetUp().
class TemplateCustomTest : public DialogServiceTest
{
protected:
    void SetUp() override
    {
        DialogServiceTest::SetUp();
        // Without a stored unit an English system would show inches.
        CacheUtil::setUnit(UnitType::mm);
        // PickUtil is given the address of a member, so TearDown() has to take it back before the
        // fixture goes.
        PickUtil::setPicker(&picker);
        service.serveFile(u"/bg/card.png"_s, png(Qt::red), "image/png");
        // r40 has a width that is not whole and a colour; r50 has two columns, a gap that is not
        // whole and a picture. Together they show rounding, comparison and fetching.
        const Json rectangles = Json::array({Json{{"id", "r40"},
                                                  {"width", 40.5},
                                                  {"height", 30},
                                                  {"type", 0},
                                                  {"column_count", 1},
                                                  {"column_gap", 2},
                                                  {"background_color", "FFEEDDCC"}},
                                             Json{{"id", "r50"},
                                                  {"width", 50},
                                                  {"height", 30},
                                                  {"type", 0},
                                                  {"column_count", 2},
                                                  {"column_gap", 2.5},
                                                  {"background", (service.baseUrl() + u"/bg/card.png"_s).toStdString()}}});
        const Json circles = Json::array(
            {Json{{"id", "c30"}, {"width", 30}, {"height", 30}, {"type", 1}, {"column_count", 1}, {"column_gap", 2}}});
        service.reply(u"GET"_s, u"/api/v1/specification/shapes"_s,
                      FakeReply::envelope(Json::array({Json{{"code", "RECTANGLE"}, {"specifications", rectangles}},
                                                       Json{{"code", "CIRCLE"}, {"specifications", circles}}})));
        // Loaded before a dialog opens, so that a test can choose a specification at once; the
        // callback sets the flag that is waited for.
        bool loaded = false;
        AppUtil::loadShapes(nullptr, [&loaded] { loaded = true; });
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        ASSERT_TRUE(AppUtil::isFresh(RemoteList::shapes));
    }

    void TearDown() override
    {
        PickUtil::setPicker(nullptr);
        DialogServiceTest::TearDown();
    }

    static QByteArray png(QColor color)
    {
        // One plain colour, so a sample taken anywhere inside the picture, however it is scaled,
        // gives `color`.
        QImage image(8, 4, QImage::Format_ARGB32);
        image.fill(color);
        return encodedPicture(image, "PNG");
    }

    TemplateCustomPage *open(const std::optional<TemplateBean> &record = {})
    {
        // Without a record this is the new-template dialog, with one the label settings. The
        // outcome of the wait shows in the return value: null when no page came, which is why
        // tests check open() itself.
        result = showTemplateAddDialog(record);
        waitFor([] { return topPage<TemplateCustomPage>() != nullptr; });
        page = topPage<TemplateCustomPage>();
        return page;
    }

    // These shortcuts follow `page` without a check, so they are for use after a successful
    // open().
    TemplateCustomUtil *util() const { return page->util(); }
    TemplateCustomLeftBar *left() const { return page->leftBar(); }
    TemplateCustomRightBar *preview() const { return page->rightBar(); }
    TemplateCustomNumberInput *widthInput() const { return left()->sizeCell()->widthInput(); }
    TemplateCustomNumberInput *heightInput() const { return left()->sizeCell()->heightInput(); }

    static QLineEdit *edit(TemplateCustomNumberInput *input) { return input->textField()->lineEdit(); }

    // Types `text` over the field's content, then leaves the field.
    static void type(TemplateCustomNumberInput *input, const QString &text)
    {
        // Backspace empties the field even when `text` is empty, where keyClicks() would type
        // nothing and leave the old content. Leaving the field at the end is what brings the value
        // into its range: "5" becomes "10" for a width in millimetres.
        QLineEdit *line = edit(input);
        line->setFocus();
        ASSERT_TRUE(line->hasFocus());
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, text);
        line->clearFocus();
    }

    // Focuses the field and leaves it without typing.
    static void visit(TemplateCustomNumberInput *input)
    {
        // Goes through the same leaving step as type() but with the shown text untouched, to catch
        // a rounded text being read back as the size.
        QLineEdit *line = edit(input);
        line->setFocus();
        ASSERT_TRUE(line->hasFocus());
        line->clearFocus();
    }

    // Taps the drop-down and the row of the list it opens.
    void choose(QWidget *dropDown, int row)
    {
        // The list is expected on top as soon as the tap returns, so there is no wait for it;
        // `row` counts from 0.
        tap(dropDown);
        auto *frame = qobject_cast<BWDialogFrame *>(layer().topView());
        auto *list = frame ? qobject_cast<BWSinglePickerWidget *>(frame->content()) : nullptr;
        ASSERT_NE(list, nullptr) << "no list opened";
        ASSERT_LT(row, list->cells().size());
        tap(list->cells()[row]);
        // Without this wait the next step could meet the list while it is still on top.
        ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }));
    }

    QString kindShown() const { return left()->typeCell()->kindButton()->text(); }

    // Empty in two cases, when the dialog stays open and when it ends without a record; tests that
    // must tell them apart look at `result`.
    std::optional<TemplateBean> send()
    {
        tap(left()->sendButton());
        if (!waitFor([&] { return result.isFinished(); }))
            return std::nullopt;
        // result() blocks on an unfinished future, so it is read only after the wait succeeded.
        return result.result();
    }

    // Default names are this date followed by a two-digit number, such as "01".
    QString today() const { return TimeUtil::now_yyyyMMdd(); }

    ScriptedPicker picker;
    QFuture<std::optional<TemplateBean>> result;
    TemplateCustomPage *page = nullptr;
};

} // namespace

TEST_F(TemplateCustomTest, FirstOpeningOffersA100MmCustomRectangleNamedTodayAnd01)
{
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(page->size(), QSize(872, 560));
    EXPECT_EQ(util()->title()->text(), today() + u"01"_s);
    EXPECT_EQ(widthInput()->textField()->lineEdit()->text(), u"100"_s);
    EXPECT_EQ(edit(heightInput())->text(), u"100"_s);
    EXPECT_EQ(edit(left()->columnsInput())->text(), u"1"_s);
    EXPECT_EQ(util()->gapField()->text(), u"2"_s);
    EXPECT_EQ(kindShown(), u"Customize"_s);
    // isVisibleTo() asks whether the widget would show with the page, so the answer does not
    // depend on the window itself being visible.
    EXPECT_FALSE(left()->typeCell()->sizeButton()->isVisibleTo(page));
    EXPECT_FALSE(left()->gapInput()->isVisibleTo(page));
    EXPECT_EQ(left()->bgCell()->colorText()->text(), u"#FFFFFFFF"_s);
    EXPECT_EQ(left()->sendButton()->options().text, u"Create"_s);
    EXPECT_TRUE(left()->bgCell()->addImageBox()->isVisibleTo(page));
    EXPECT_EQ(widthInput()->findChild<TemplateCustomCaption *>()->text(), u"Width (up to 190 mm)"_s);
    EXPECT_EQ(left()->columnsInput()->findChild<TemplateCustomCaption *>()->text(), u"Columns (up to 10 columns)"_s);
    EXPECT_EQ(left()->gapInput()->findChild<TemplateCustomCaption *>()->text(), u"Column spacing (up to 10 mm)"_s);
}

TEST_F(TemplateCustomTest, CreatingRemembersTheLabelAndAdvancesTheDefaultNameOnlyWhenItWasKept)
{
    ASSERT_NE(open(), nullptr);
    type(widthInput(), u"60"_s);
    type(heightInput(), u"40"_s);
    const std::optional<TemplateBean> created = send();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->title, today() + u"01"_s);
    EXPECT_EQ(created->width, 60.0);
    EXPECT_EQ(created->height, 40.0);
    EXPECT_EQ(created->shape, u"RECTANGLE"_s);
    EXPECT_EQ(created->background_color, u"ffffffff"_s);
    EXPECT_GT(created->openedAt, 0);
    // One confirmation stores twice: the label as the last template, from which the next opening
    // starts, and an entry in the list of remembered ones.
    EXPECT_EQ(CacheUtil::getTemplate().width, 60.0);
    ASSERT_EQ(CachedLists::readCustomTemplate().size(), 1);

    // The next opening starts from that label, with the next name.
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(edit(widthInput())->text(), u"60"_s);
    EXPECT_EQ(util()->title()->text(), today() + u"02"_s);
    util()->title()->setText(u"   "_s); // spaces only are a name
    const std::optional<TemplateBean> renamed = send();
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->title, u"   "_s);
    ASSERT_EQ(CachedLists::readCustomTemplate().size(), 2);
    EXPECT_EQ(CachedLists::readCustomTemplate().first().title, u"   "_s);

    // A changed name leaves the default where it was.
    ASSERT_NE(open(), nullptr);
    // "02" was offered but replaced by spaces, so it is still unused and offered again; "01" was
    // kept and therefore counted.
    EXPECT_EQ(util()->title()->text(), today() + u"02"_s);
}

TEST_F(TemplateCustomTest, ConfirmingFromAFieldSendsTheValueKeptInItsRange)
{
    ASSERT_NE(open(), nullptr);
    QLineEdit *line = edit(widthInput());
    // Typing over the selection without leaving the field keeps 250 unchecked until the button is
    // tapped; the record must still carry the limit, 190.
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, u"250"_s);
    ASSERT_TRUE(line->hasFocus());
    const std::optional<TemplateBean> sent = send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->width, 190.0);
}

TEST_F(TemplateCustomTest, AnEmptyNameIsRefusedWithAToastAndTheDialogStays)
{
    ASSERT_NE(open(), nullptr);
    tap(left()->titleCell()->clearButton());
    EXPECT_TRUE(util()->title()->text().isEmpty());
    EXPECT_FALSE(left()->titleCell()->clearButton()->isVisibleTo(page));
    tap(left()->sendButton());
    EXPECT_EQ(toastText(), u"Please enter a name"_s);
    EXPECT_FALSE(result.isFinished());
    EXPECT_EQ(topPage<TemplateCustomPage>(), page);
    EXPECT_FALSE(CacheHelper::getObject(CacheKeys::KEY_TEMPLATE).has_value());
}

TEST_F(TemplateCustomTest, TheCloseButtonEndsWithoutARecordAndStoresNothing)
{
    ASSERT_NE(open(), nullptr);
    tap(page->titleBar()->closeButton());
    // Closing has to finish the future too, with no value; otherwise its caller would wait for
    // ever.
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    EXPECT_FALSE(result.result().has_value());
    EXPECT_TRUE(CachedLists::readCustomTemplate().isEmpty());
}

TEST_F(TemplateCustomTest, LabelSettingsStartFromTheRecordAndStoreNothing)
{
    TemplateBean record;
    record.title = u"Shelf"_s;
    // 40.5 shows as 41, so a width of 41 in the result would mean that the shown text was read
    // back.
    record.width = 40.5;
    record.height = 30;
    record.column_count = 1;
    record.column_gap = 2;
    ASSERT_NE(open(record), nullptr);
    EXPECT_EQ(util()->title()->text(), u"Shelf"_s);
    EXPECT_EQ(edit(widthInput())->text(), u"41"_s) << "whole millimetres, rounded up";
    EXPECT_EQ(left()->sendButton()->options().text, u"Sure"_s);
    const std::optional<TemplateBean> edited = send();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->title, u"Shelf"_s);
    EXPECT_EQ(edited->width, 40.5) << "a width shown rounded and left alone stays what it was";
    // With a record given the dialog only hands the label back; neither the last template nor the
    // remembered list changes.
    EXPECT_FALSE(CacheHelper::getObject(CacheKeys::KEY_TEMPLATE).has_value());
    EXPECT_TRUE(CachedLists::readCustomTemplate().isEmpty());
}

TEST_F(TemplateCustomTest, InInchesTheDefaultLabelIsCreatedAtExactlyItsSize)
{
    CacheUtil::setUnit(UnitType::inch);
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(widthInput()->isDecimal());
    // 100 mm / 25.4 = 3.937, shown as 3.94; turned back, 3.94 inches would be 100.08 mm.
    EXPECT_EQ(edit(widthInput())->text(), u"3.94"_s);
    EXPECT_EQ(edit(heightInput())->text(), u"3.94"_s);
    EXPECT_EQ(widthInput()->findChild<TemplateCustomCaption *>()->text(), u"Width (up to 7.48 in)"_s);
    EXPECT_EQ(left()->gapInput()->findChild<TemplateCustomCaption *>()->text(), u"Column spacing (up to 0.39 in)"_s);
    // Visited, or the shown value typed again: 3.94 inch is the 100 mm it was shown from.
    visit(widthInput());
    type(heightInput(), u"3.94"_s);
    std::optional<TemplateBean> created = send();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->width, 100.0);
    EXPECT_EQ(created->height, 100.0);
    EXPECT_EQ(created->column_gap, 2.0);
}

TEST_F(TemplateCustomTest, InInchesATypedLengthIsConvertedAndALimitIsItsExactSize)
{
    CacheUtil::setUnit(UnitType::inch);
    ASSERT_NE(open(), nullptr);
    // 1.5 * 25.4 = 38.1 mm, a plain conversion within the range.
    type(widthInput(), u"1.5"_s);
    // Below the smallest size, 10 mm or 0.39 inch: the field goes to the limit, and the record
    // gets 10 mm and not 0.39 * 25.4 = 9.906.
    type(heightInput(), u"0.2"_s);
    EXPECT_EQ(edit(heightInput())->text(), u"0.39"_s);
    type(left()->columnsInput(), u"2"_s);
    // Above the largest gap of 10 mm, so it is held at 0.39 as well. The two columns come first,
    // since the gap input is hidden with one.
    type(left()->gapInput(), u"0.5"_s);
    EXPECT_EQ(edit(left()->gapInput())->text(), u"0.39"_s);
    std::optional<TemplateBean> created = send();
    ASSERT_TRUE(created);
    EXPECT_DOUBLE_EQ(created->width, 38.1);
    EXPECT_EQ(created->height, 10.0) << "the smallest size, not 9.91 mm";
    EXPECT_EQ(created->column_gap, 10.0) << "the largest gap, not 9.91 mm";

    ASSERT_NE(open(), nullptr);
    // 7.9 inches is above 190 mm, which shows as 7.48; 7.48 * 25.4 would be 189.992.
    type(widthInput(), u"7.9"_s);
    EXPECT_EQ(edit(widthInput())->text(), u"7.48"_s);
    created = send();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->width, 190.0) << "the largest size, not 189.99 mm";
    EXPECT_DOUBLE_EQ(created->height, 10.0) << "the stored label's height, left alone";
}

TEST_F(TemplateCustomTest, OneColumnSendsTheDefaultGapAndACircleSendsItsDiameterTwice)
{
    // getTemplate() gives a default label here, as none is stored. Handing it to open() makes this
    // the label settings, so nothing is stored and the second opening starts from the defaults.
    TemplateBean record = CacheUtil::getTemplate();
    record.column_count = 1;
    record.column_gap = 5;
    ASSERT_NE(open(record), nullptr);
    EXPECT_EQ(util()->gapField()->text(), u"5"_s);
    std::optional<TemplateBean> sent = send();
    ASSERT_TRUE(sent);
    // The gap of 5 means nothing with one column, so the record goes out with the default of 2.
    EXPECT_EQ(sent->column_gap, 2.0);

    ASSERT_NE(open(), nullptr);
    type(widthInput(), u"40"_s);
    type(heightInput(), u"20"_s);
    // From here the diameter input replaces width and height, so neither 40 nor 20 may reach the
    // record.
    tap(left()->shapeCell()->choice(circle));
    ASSERT_TRUE(left()->sizeCell()->diameterInput()->isVisibleTo(page));
    EXPECT_FALSE(widthInput()->isVisibleTo(page));
    type(left()->sizeCell()->diameterInput(), u"30"_s);
    sent = send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->type, 1);
    EXPECT_EQ(sent->shape, u"CIRCLE"_s);
    EXPECT_EQ(sent->width, 30.0);
    EXPECT_EQ(sent->height, 30.0);
}

TEST_F(TemplateCustomTest, AChosenSpecificationStaysChosenWhileItsFieldsAreOnlyVisited)
{
    for (const UnitType unit : {UnitType::mm, UnitType::inch}) {
        SCOPED_TRACE(unit == UnitType::mm ? "millimetres" : "inches");
        CacheUtil::setUnit(unit);
        ASSERT_NE(open(), nullptr);
        // 40.5 mm shows as 41 (or 1.59 inch): visiting the fields must not make it a custom size.
        choose(left()->typeCell()->kindButton(), rectangle);
        // Choosing the kind also takes its first specification, r40.
        ASSERT_EQ(kindShown(), u"Rectangle"_s);
        ASSERT_EQ(util()->selectedId(), u"r40"_s);
        visit(widthInput());
        visit(heightInput());
        visit(left()->columnsInput());
        EXPECT_EQ(kindShown(), u"Rectangle"_s);
        // A gap of 2.5 mm (shown as 2.5, or 0.1 inch) is left alone too.
        choose(left()->typeCell()->sizeButton(), 1);
        ASSERT_EQ(util()->selectedId(), u"r50"_s);
        // Read back from the shown 0.1 inch the gap would be 2.54 mm, no longer that of r50, and
        // the label would turn into a custom one.
        visit(left()->gapInput());
        visit(widthInput());
        EXPECT_EQ(kindShown(), u"Rectangle"_s);
        const std::optional<TemplateBean> sent = send();
        ASSERT_TRUE(sent);
        // The id goes along because the label still matches its specification; a custom label is
        // sent with an empty one.
        EXPECT_EQ(sent->shape_id, u"r50"_s);
        EXPECT_EQ(sent->width, 50.0);
        EXPECT_EQ(sent->height, 30.0);
        EXPECT_EQ(sent->column_gap, 2.5);
    }
}

TEST_F(TemplateCustomTest, ChangingAChosenSpecificationMakesItCustom)
{
    ASSERT_NE(open(), nullptr);
    choose(left()->typeCell()->kindButton(), rectangle);
    EXPECT_EQ(util()->color(), u"FFEEDDCC"_s);
    EXPECT_EQ(left()->typeCell()->sizeButton()->text(), u"41*30mm"_s);
    // The specification's colour written in lower case is still its colour.
    util()->setColor(u"ffeeddcc"_s);
    EXPECT_EQ(kindShown(), u"Rectangle"_s);
    // 42 is neither the shown 41 nor the real 40.5, so this is a true change; the specification's
    // id is dropped from the record.
    type(widthInput(), u"42"_s);
    EXPECT_EQ(kindShown(), u"Customize"_s);
    EXPECT_FALSE(left()->typeCell()->sizeButton()->isVisibleTo(page));
    EXPECT_EQ(edit(widthInput())->text(), u"42"_s);
    const std::optional<TemplateBean> sent = send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->shape_id, QString());
    EXPECT_EQ(sent->width, 42.0);
}

TEST_F(TemplateCustomTest, ChoosingCustomizeResetsTheBackgroundAndKeepsTheSize)
{
    ASSERT_NE(open(), nullptr);
    // r50, chosen in the next step, sets everything that is checked afterwards: a picture, 50 mm
    // and two columns.
    choose(left()->typeCell()->kindButton(), rectangle);
    choose(left()->typeCell()->sizeButton(), 1);
    EXPECT_EQ(left()->bgCell()->imageName()->text(), u"card.png"_s) << "the last part of the address";
    choose(left()->typeCell()->kindButton(), customize);
    EXPECT_EQ(util()->color(), u"ffffff"_s);
    EXPECT_EQ(left()->bgCell()->colorText()->text(), u"#FFFFFF"_s);
    EXPECT_TRUE(util()->background().isEmpty());
    EXPECT_TRUE(left()->bgCell()->addImageBox()->isVisibleTo(page));
    EXPECT_EQ(edit(widthInput())->text(), u"50"_s);
    EXPECT_EQ(util()->columnsField()->text(), u"2"_s);
}

TEST_F(TemplateCustomTest, APickedBackgroundIsShownByNameAndTravelsWithItsBytes)
{
    const QString path = home() + u"/wood grain.png"_s;
    const QByteArray bytes = png(Qt::blue);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Answers in the order of the picks: first a cancel, then the file.
    picker.answers = {std::nullopt, path};
    ASSERT_NE(open(), nullptr);
    tap(left()->bgCell()->addImageBox());
    EXPECT_TRUE(util()->background().isEmpty()) << "a cancelled pick changes nothing";
    QTest::qWait(1100); // the box takes one tap a second
    tap(left()->bgCell()->addImageBox());
    ASSERT_EQ(util()->background(), path);
    EXPECT_EQ(left()->bgCell()->imageName()->text(), u"wood grain.png"_s);
    EXPECT_FALSE(preview()->picture().isNull());
    const std::optional<TemplateBean> sent = send();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->background, path);
    // The bytes must equal the file's own: the picture is not encoded again on its way.
    EXPECT_EQ(sent->backgroundData, bytes);
    EXPECT_EQ(CacheUtil::getTemplate().backgroundData, bytes);
    // Stored once, with the last template: the remembered one keeps only its name.
    const QList<TemplateBean> remembered = CachedLists::readCustomTemplate();
    ASSERT_EQ(remembered.size(), 1);
    EXPECT_EQ(remembered.first().background, path);
    EXPECT_TRUE(remembered.first().backgroundData.isEmpty());

    // This opening starts from the stored template and so has the picture; deleting must clear
    // both the name and the bytes, or one would travel without the other.
    ASSERT_NE(open(), nullptr);
    tap(left()->bgCell()->deleteButton());
    EXPECT_TRUE(util()->background().isEmpty());
    EXPECT_TRUE(util()->backgroundData().isEmpty());
}

// Only a picture within the bound becomes the background; anything else says why and changes nothing.
TEST_F(TemplateCustomTest, APickedFileThatIsNoPictureOrTooLargeIsRefused)
{
    const auto write = [this](const QString &name, const QByteArray &bytes) {
        const QString path = home() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    // Noise, which PNG cannot shrink.
    QImage large(1200, 1200, QImage::Format_ARGB32);
    // A fixed seed gives the same picture in every run. The alpha is forced to opaque, so three of
    // each pixel's four bytes are noise, and 1200 by 1200 pixels make some 4 MB.
    QRandomGenerator noise(7);
    for (int y = 0; y < large.height(); ++y) {
        for (int x = 0; x < large.width(); ++x)
            large.setPixel(x, y, noise.generate() | 0xFF000000u);
    }
    const QByteArray largePicture = encodedPicture(large, "PNG");
    // Guards the test itself: a picture within the bound would be accepted and prove nothing.
    ASSERT_GT(largePicture.size(), TemplateCustomUtil::maxBackgroundBytes);
    // All three names end in .png, so it is the content that has to decide. An empty file counts
    // as no picture.
    const struct
    {
        QString path;
        const char *toast;
    } rows[] = {
        {write(u"notes.png"_s, "not a picture"), "failure_image"},
        {write(u"poster.png"_s, largePicture), "hint_background_too_large"},
        {write(u"empty.png"_s, QByteArray()), "failure_image"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        picker.answers = {row.path};
        ASSERT_NE(open(), nullptr);
        tap(left()->bgCell()->addImageBox());
        EXPECT_TRUE(waitFor([&] { return toastText() == translate(row.toast); })) << toastText().toStdString();
        EXPECT_TRUE(util()->background().isEmpty());
        EXPECT_TRUE(util()->backgroundData().isEmpty());
        EXPECT_TRUE(left()->bgCell()->addImageBox()->isVisibleTo(page));
    }
}

TEST_F(TemplateCustomTest, TheColourBoxOpensThePickerWithTheCurrentColour)
{
    ASSERT_NE(open(), nullptr);
    // Alpha comes first: ff is opaque, then 33, 66 and cc for red, green and blue.
    util()->setColor(u"ff3366cc"_s);
    tap(left()->bgCell()->colorBox());
    auto *frame = qobject_cast<BWDialogFrame *>(layer().topView());
    auto *chooser = frame ? qobject_cast<LabelColorPicker *>(frame->content()) : nullptr;
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->color(), QColor::fromRgba(0xff3366cc));
}

// Sizes typed, stepped and cleared, and the value each input keeps once the focus leaves.
TEST_F(TemplateCustomTest, InputsKeepTheirRangesWhenTheFocusLeaves)
{
    struct Row
    {
        UnitType unit;
        QString typed;
        QString kept;
    };
    // In millimetres the range is 10 to 190, in inches 0.39 to 7.48. An empty field counts as too
    // small and gets the lower limit; values inside the range stay as typed.
    const QList<Row> rows{{UnitType::mm, u"5"_s, u"10"_s},       {UnitType::mm, u"250"_s, u"190"_s},
                          {UnitType::mm, QString(), u"10"_s},    {UnitType::mm, u"77"_s, u"77"_s},
                          {UnitType::inch, u"0.5"_s, u"0.5"_s},  {UnitType::inch, u"0.2"_s, u"0.39"_s},
                          {UnitType::inch, u"7.9"_s, u"7.48"_s}, {UnitType::inch, QString(), u"0.39"_s}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed.toStdString() + (row.unit == UnitType::mm ? " mm" : " inch"));
        CacheUtil::setUnit(row.unit);
        ASSERT_NE(open(), nullptr);
        type(widthInput(), row.typed);
        EXPECT_EQ(edit(widthInput())->text(), row.kept);
        // Closing stores nothing, so each row starts from the same default label.
        tap(page->titleBar()->closeButton());
        ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    }
}

TEST_F(TemplateCustomTest, TypingKeepsOnlyWhatAnInputAccepts)
{
    ASSERT_NE(open(), nullptr);
    // Nothing is selected and "100" already fills the field, so even the digits are turned away.
    QTest::keyClicks(edit(widthInput()), u"a1.5x"_s);
    EXPECT_EQ(edit(widthInput())->text(), u"100"_s) << "the field was full";
    edit(widthInput())->selectAll();
    // Over the selection there is room: the letters fall away, and so does the point, because
    // millimetres are whole; 1 and 5 stay.
    QTest::keyClicks(edit(widthInput()), u"a1.5x"_s);
    EXPECT_EQ(edit(widthInput())->text(), u"15"_s);
    edit(left()->columnsInput())->selectAll();
    // Two digits fit, so the 3 is dropped. 12 is above the limit of 10 but is corrected only when
    // the field is left.
    QTest::keyClicks(edit(left()->columnsInput()), u"123"_s);
    EXPECT_EQ(edit(left()->columnsInput())->text(), u"12"_s);

    tap(page->titleBar()->closeButton());
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    CacheUtil::setUnit(UnitType::inch);
    ASSERT_NE(open(), nullptr);
    edit(widthInput())->selectAll();
    // The leading point becomes "0.", the letter is dropped and two decimals are taken, so 345
    // finds no room.
    QTest::keyClicks(edit(widthInput()), u".x12345"_s);
    EXPECT_EQ(edit(widthInput())->text(), u"0.12"_s);
}

TEST_F(TemplateCustomTest, ColumnsAreKeptFrom1To10AndTheGapShowsFromTwoColumns)
{
    ASSERT_NE(open(), nullptr);
    TemplateCustomNumberInput *columns = left()->columnsInput();
    // Out of range at both ends: 0 becomes 1 and 12 becomes 10, and the preview draws one cell for
    // each column.
    type(columns, u"0"_s);
    EXPECT_EQ(edit(columns)->text(), u"1"_s);
    type(columns, u"12"_s);
    EXPECT_EQ(edit(columns)->text(), u"10"_s);
    EXPECT_TRUE(left()->gapInput()->isVisibleTo(page));
    EXPECT_EQ(preview()->cellRects().size(), 10);
    type(columns, u"1"_s);
    EXPECT_FALSE(left()->gapInput()->isVisibleTo(page));
    // Typing alone redraws nothing: the gap shows once the field is left.
    edit(columns)->setFocus();
    edit(columns)->selectAll();
    QTest::keyClicks(edit(columns), u"2"_s);
    EXPECT_FALSE(left()->gapInput()->isVisibleTo(page));
    edit(columns)->clearFocus();
    EXPECT_TRUE(left()->gapInput()->isVisibleTo(page));
}

TEST_F(TemplateCustomTest, ArrowsStepWithinTheLimitsAndTheGapTellsNobody)
{
    ASSERT_NE(open(), nullptr);
    type(widthInput(), u"190"_s);
    tap(widthInput()->upButton());
    EXPECT_EQ(edit(widthInput())->text(), u"190"_s);
    tap(widthInput()->downButton());
    EXPECT_EQ(edit(widthInput())->text(), u"189"_s);
    type(heightInput(), u"10"_s);
    tap(heightInput()->downButton());
    EXPECT_EQ(edit(heightInput())->text(), u"10"_s);

    TemplateCustomNumberInput *columns = left()->columnsInput();
    type(columns, u"9"_s);
    tap(columns->upButton());
    EXPECT_EQ(edit(columns)->text(), u"10"_s);
    tap(columns->upButton());
    EXPECT_EQ(edit(columns)->text(), u"10"_s);
    EXPECT_EQ(preview()->cellRects().size(), 10) << "a step redraws the page";

    TemplateCustomNumberInput *gap = left()->gapInput();
    // The gap, unlike the sizes, may go down to 0.
    type(gap, u"0"_s);
    tap(gap->downButton());
    EXPECT_EQ(edit(gap)->text(), u"0"_s);

    // A chosen specification survives a step of the gap: the gap reports no change.
    choose(left()->typeCell()->kindButton(), rectangle);
    choose(left()->typeCell()->sizeButton(), 1);
    ASSERT_EQ(util()->selectedId(), u"r50"_s);
    // The step takes the gap from 2.5 to 3, which no longer matches r50, but the comparison is not
    // made until something else reports a change.
    tap(left()->gapInput()->upButton());
    EXPECT_EQ(edit(left()->gapInput())->text(), u"3"_s);
    EXPECT_EQ(kindShown(), u"Rectangle"_s);
    // Any other change then counts the gap too.
    tap(left()->shapeCell()->choice(rectangle));
    EXPECT_EQ(kindShown(), u"Customize"_s);

    CacheUtil::setUnit(UnitType::inch);
    tap(page->titleBar()->closeButton());
    ASSERT_TRUE(waitFor([&] { return result.isFinished(); }));
    ASSERT_NE(open(), nullptr);
    // A hundredth below the limit: the first press reaches 7.48 and the second stays there.
    type(widthInput(), u"7.47"_s);
    tap(widthInput()->upButton());
    EXPECT_EQ(edit(widthInput())->text(), u"7.48"_s);
    tap(widthInput()->upButton());
    EXPECT_EQ(edit(widthInput())->text(), u"7.48"_s);
}

TEST_F(TemplateCustomTest, ThePreviewFitsTheCellsOfEachColumnCount)
{
    struct Row
    {
        QString width;
        QString height;
        QString columns;
        QSizeF cell;
    };
    // Cells keep the label's proportions: 40 by 30 gives 240 by 180, and with two columns 127 by
    // 95.25, again 4 to 3. 30 by 60 is held by its height, 240, until three columns make the width
    // decide.
    const QList<Row> rows{{u"40"_s, u"30"_s, u"1"_s, {240, 180}},
                          {u"40"_s, u"30"_s, u"2"_s, {127, 95.25}},
                          {u"30"_s, u"60"_s, u"2"_s, {120, 240}},
                          {u"30"_s, u"60"_s, u"3"_s, {82.67, 165.33}}};
    ASSERT_NE(open(), nullptr);
    for (const Row &row : rows) {
        SCOPED_TRACE((row.width + u'x' + row.height + u" in "_s + row.columns).toStdString());
        type(widthInput(), row.width);
        type(heightInput(), row.height);
        type(left()->columnsInput(), row.columns);
        const QList<QRectF> cells = preview()->cellRects();
        ASSERT_EQ(cells.size(), row.columns.toInt());
        for (const QRectF &cell : cells) {
            // The expected sizes are rounded to two decimals, 248 / 3 as 82.67, so half of the
            // last decimal is allowed.
            EXPECT_NEAR(cell.width(), row.cell.width(), 0.005);
            EXPECT_NEAR(cell.height(), row.cell.height(), 0.005);
        }
        EXPECT_EQ(preview()->topText(), row.width + u"mm"_s);
        EXPECT_EQ(preview()->sideText(), row.height + u"mm"_s);
    }

    tap(left()->shapeCell()->choice(circle));
    // Ten discs share the width and shrink to 20; a single one fills the full 240.
    type(left()->columnsInput(), u"10"_s);
    QList<QRectF> cells = preview()->cellRects();
    ASSERT_EQ(cells.size(), 10);
    EXPECT_EQ(cells.first().size(), QSizeF(20, 20));
    type(left()->columnsInput(), u"1"_s);
    cells = preview()->cellRects();
    ASSERT_EQ(cells.size(), 1);
    EXPECT_EQ(cells.first().size(), QSizeF(240, 240));
    EXPECT_EQ(preview()->topText(), util()->diameterField()->text() + u"mm"_s);
}

TEST_F(TemplateCustomTest, ThePreviewPaintsTheColourAndTheSpecificationsPicture)
{
    ASSERT_NE(open(), nullptr);
    const auto centrePixel = [this] {
        // The picture grabbed from the widget counts in device pixels and cellRects() in the
        // widget's own units, so the position is multiplied by the ratio.
        const QImage shot = preview()->grab().toImage();
        const QPointF centre = preview()->cellRects().first().center() * shot.devicePixelRatio();
        return shot.pixelColor(centre.toPoint());
    };
    // Six digits are a colour without alpha and paint opaque, eight start with the alpha; both
    // spellings of white have to look alike.
    util()->setColor(u"ffffff"_s);
    EXPECT_EQ(centrePixel(), QColor(Qt::white));
    util()->setColor(u"ffffffff"_s);
    EXPECT_EQ(centrePixel(), QColor(Qt::white));
    util()->setColor(u"ff00aa00"_s);
    EXPECT_EQ(centrePixel(), QColor(0, 0xaa, 0));

    // A white disc stands apart from what lies around it.
    util()->setColor(u"ffffffff"_s);
    tap(left()->shapeCell()->choice(circle));
    type(left()->columnsInput(), u"3"_s);
    const QImage discs = preview()->grab().toImage();
    const QRectF disc = preview()->cellRects().first();
    EXPECT_EQ(discs.pixelColor((disc.center() * discs.devicePixelRatio()).toPoint()), QColor(Qt::white));
    // Two units inside the corner of the cell's square lies outside the disc, so this samples the
    // surroundings; were they white as well, the disc could not be seen.
    EXPECT_NE(discs.pixelColor(((disc.topLeft() + QPointF(2, 2)) * discs.devicePixelRatio()).toPoint()),
              QColor(Qt::white));
    tap(left()->shapeCell()->choice(rectangle));
    type(left()->columnsInput(), u"1"_s);

    // A specification's picture is fetched from its address and drawn in every cell.
    choose(left()->typeCell()->kindButton(), rectangle);
    choose(left()->typeCell()->sizeButton(), 1);
    // The picture arrives from the service some time after the choice; grabbing earlier could
    // catch the preview without it.
    ASSERT_TRUE(waitFor([&] { return !preview()->picture().isNull(); }));
    const QImage shot = preview()->grab().toImage();
    // Two cells, as r50 has two columns; the served picture is all red, so the centre of each must
    // be.
    for (const QRectF &cell : preview()->cellRects())
        EXPECT_EQ(shot.pixelColor((cell.center() * shot.devicePixelRatio()).toPoint()), QColor(Qt::red));
}

TEST_F(TemplateCustomTest, TheNewTabButtonOpensTheCreatedLabelInANewTab)
{
    // Counted first, because the new tab takes the index that equals the old number of pages.
    const int before = int(logic().state().pages.size());
    TabStripButton *newTab = window->mainPage()->tabView()->newTabButton();
    ASSERT_TRUE(newTab->isVisible());
    tap(newTab);
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }));
    // The button opened this dialog, not open(), so `page` is set by hand for util() and left();
    // `result` has no part here.
    page = topPage<TemplateCustomPage>();
    util()->title()->setText(u"Jars"_s);
    tap(left()->sendButton());
    ASSERT_TRUE(waitFor([&] { return int(logic().state().pages.size()) == before + 1; }));
    EXPECT_EQ(tabAt(before)->record().title, u"Jars"_s);
    EXPECT_EQ(logic().state().selectedIndex, before);

    // Closed without a label: no tab. The home tab's New opens the same dialog.
    MainLogic::onTabNewPressed();
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() != nullptr; }));
    tap(topPage<TemplateCustomPage>()->titleBar()->closeButton());
    ASSERT_TRUE(waitFor([] { return topPage<TemplateCustomPage>() == nullptr; }));
    // No event tells that a tab was not added, so a wrong one gets time to appear.
    QTest::qWait(50);
    EXPECT_EQ(int(logic().state().pages.size()), before + 1);
}
