// The label settings panel in the property column of a real editor view, with nothing selected:
// each row writes the label's settings into the controller at once, reports them to the host, and
// never takes an undo entry.
#include "ImageTestSupport.h"
#include "PanelViewFixture.h"

#include "LabelLocalizationsDelegate.h"
#include "localizations/EditorStrings.h"
#include "components/LabelButton.h"
#include "config/CorvanaConfig.h"
#include "image/LvImage.h"
#include "panels/LabelSettingsView.h"
#include "panels/RightEditView.h"
#include "pickers/LabelColorPicker.h"
#include "state/CorvanaController.h"
#include "views/CorvanaView.h"
#include "views/nodes/CvShapeNode.h"

#include "WaitFor.h"
#include "custom/CustomDropdownButton.h"
#include "custom/CustomTextHint.h"
#include "design/dialog/BWOverlayService.h"
#include "fluent/FluentMenuFlyout.h"
#include "fluent/FluentMenuFlyoutItem.h"
#include "fluent/FluentNumberBox.h"
#include "fluent/FluentRadioButton.h"
#include "fluent/FlyoutController.h"
#include "fluent/FlyoutLayer.h"
#include "fluent/FlyoutView.h"
#include "label/LabelNumberBox.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// Width and height are in millimetres. The id serves as the title too, and a specification is
// opaque white unless a colour is given, so only "r60" brings a colour that can be told from the
// default.
LabelTemplateShapeEntity specification(const char *id, double width, double height, QRgb colour = 0xFFFFFFFF)
{
    return {.width = width,
            .height = height,
            .id = QString::fromLatin1(id),
            .title = QString::fromLatin1(id),
            .backgroundColor = colour};
}

struct LabelSettingsViewTest : PanelViewFixture
{
    void SetUp() override
    {
        host.answer(QStringLiteral("rectangleSpecifications"),
                    QList<LabelTemplateShapeEntity>{specification("r40", 40, 30),
                                                    specification("r60", 60, 40, 0xFFFFEEDD)});
        host.answer(QStringLiteral("roundSpecifications"), QList<LabelTemplateShapeEntity>{specification("c25", 25, 25)});
        // 40 by 30 mm, following the host's rectangle specification "r40".
        editor->updateTemplate(TemplateUpdate{.size = QSizeF(40, 30)});
        editor->setTemplateShapeId(QStringLiteral("r40"));
        // One rectangle lies on the label but is not selected, so the property column shows the
        // label's own settings and not those of a shape.
        showView({panelShape("box", 10, 1, LvShapeNodeType::Rectangle)});
    }

    // The cast gives null when the column shows another panel, so a test that depends on the panel
    // checks this first.
    LabelSettingsView *panel() const { return qobject_cast<LabelSettingsView *>(shownPanel()); }
    // The name is looked up inside the shown panel, not in the whole view, because the tool bar
    // has a "widthBox" of its own.
    template<class T>
    T *field(const char *name) const
    {
        return fieldOf<T>(name);
    }
    FluentNumberBox *box(const char *name) const { return field<LabelNumberBox>(name)->numberBox(); }
    QString shown(const char *name) const { return box(name)->lineEdit()->text(); }
    // isVisibleTo asks whether the row is hidden within the panel. Unlike isVisible, it does not
    // depend on the panel itself being on screen.
    bool rowShown(const char *boxName) const { return field<LabelNumberBox>(boxName)->isVisibleTo(panel()); }

    // Replaces the box's text as the user types it, then leaves the box.
    void type(const char *name, const QString &text)
    {
        // The value is taken over when the box loses the focus, so the helper must first see the
        // focus arrive and must end with leave(). An empty text leaves the box empty, which is a
        // case of its own. A failed ASSERT here ends only this helper, not the test that called
        // it.
        QLineEdit *line = box(name)->lineEdit();
        QTest::mouseClick(line, Qt::LeftButton);
        ASSERT_TRUE(waitFor([line] { return line->hasFocus(); })) << "the box takes the focus";
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        if (!text.isEmpty())
            QTest::keyClicks(line, text);
        leave();
    }
    void choose(const char *dropdown, int index)
    {
        // The class name is needed: this overload hides the fixture's choose, and an unqualified
        // call would look only at the one declared here.
        PanelViewFixture::choose(field<CustomDropdownButton>(dropdown), index);
    }
    int reports() const
    {
        // The count runs from the start of the test, so the expected numbers add up from step to
        // step unless a test takes the difference itself.
        int count = 0;
        for (const HostCall &call : host.calls())
            count += call.operation == u"templateSettingsChange";
        return count;
    }
    // The controller keeps the label's size in its own scaled units; dividing by the template's
    // scale gives millimetres. QSizeF compares with a small tolerance, so the rounding of that
    // division does not upset the checks.
    QSizeF labelMM() const { return editor->labelSize() / editor->templateScale(); }
};

} // namespace

TEST_F(LabelSettingsViewTest, AWidthBeyondTheLimitIsTheLimitAndClearsTheSpecification)
{
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(shown("widthBox"), QStringLiteral("40.0"));
    type("widthBox", QStringLiteral("250"));
    EXPECT_EQ(labelMM(), QSizeF(190, 30));
    EXPECT_EQ(shown("widthBox"), QStringLiteral("190.0"));
    // A label 190 mm wide no longer matches "r40", so it stops following that specification.
    EXPECT_EQ(editor->templateShapeId(), std::nullopt);
    EXPECT_EQ(reports(), 1);
    type("heightBox", QStringLiteral("5"));
    // The lower limit works like the upper one: 5 mm is raised to 10 mm, and the width stays at
    // 190.
    EXPECT_EQ(labelMM(), QSizeF(190, 10));
    EXPECT_EQ(reports(), 2);
    EXPECT_FALSE(editor->canUndo()) << "the label's settings are not in the history";
}

TEST_F(LabelSettingsViewTest, AWidthTypedAndLeftForTheCanvasResizesTheLabelBeforeTheHostHears)
{
    // The tool bar's box for the selection's width bears the same name and comes first in the view.
    auto *toolBarWidth = view->findChild<LabelNumberBox *>(QStringLiteral("widthBox"));
    ASSERT_NE(toolBarWidth, nullptr);
    EXPECT_NE(toolBarWidth, field<LabelNumberBox>("widthBox")) << "the panel's box is found in the panel";
    QLineEdit *line = box("widthBox")->lineEdit();
    QTest::mouseClick(line, Qt::LeftButton);
    ASSERT_TRUE(waitFor([line] { return line->hasFocus(); }));
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("60"));
    InfiniteCanvas *canvas = view->labelCanvas()->canvas();
    // No Return key is pressed. The loss of focus alone has to take the typed 60 over, with the
    // reason a click on the canvas would give.
    canvas->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(waitFor([canvas] { return canvas->hasFocus(); }));
    EXPECT_EQ(labelMM(), QSizeF(60, 30));
    EXPECT_EQ(reports(), 1);
}

TEST_F(LabelSettingsViewTest, AnEmptiedBoxShowsTheSizeAgainAndTheSameSizeKeepsTheSpecification)
{
    // An empty box holds no length to apply, so leaving it puts the current 30.0 back and touches
    // neither the label nor the host.
    type("heightBox", QString());
    EXPECT_EQ(shown("heightBox"), QStringLiteral("30.0"));
    EXPECT_EQ(labelMM(), QSizeF(40, 30));
    EXPECT_EQ(reports(), 0) << "an emptied box reports nothing";

    type("widthBox", QStringLiteral("40"));
    // The typed 40 equals the present width. Only a real change of size clears the specification,
    // so "r40" stays although the edit is reported.
    EXPECT_EQ(editor->templateShapeId(), QStringLiteral("r40"));
    EXPECT_EQ(reports(), 1) << "leaving a box with a value reports, changed or not";
}

TEST_F(LabelSettingsViewTest, ARectangleTurnedCircleIsASquareOfItsLargerSideAndStaysSoTurnedBack)
{
    // A custom 40 by 30 label: the shape radios change the shape only.
    editor->setTemplateShapeId(std::nullopt);
    editor->notifyListeners();
    ASSERT_TRUE(rowShown("widthBox"));
    ASSERT_FALSE(rowShown("diameterBox"));
    QTest::mouseClick(field<FluentRadioButton>("circleRadio"), Qt::LeftButton);
    EXPECT_TRUE(editor->circular());
    // The larger of 40 and 30 becomes both sides. The old height is not kept anywhere, which is
    // why turning the label back to a rectangle below still gives 40 by 40.
    EXPECT_EQ(labelMM(), QSizeF(40, 40));
    EXPECT_TRUE(rowShown("diameterBox"));
    EXPECT_FALSE(rowShown("widthBox"));
    EXPECT_FALSE(rowShown("heightBox"));
    EXPECT_EQ(shown("diameterBox"), QStringLiteral("40.0"));
    QTest::mouseClick(field<FluentRadioButton>("rectangleRadio"), Qt::LeftButton);
    EXPECT_FALSE(editor->circular());
    EXPECT_EQ(labelMM(), QSizeF(40, 40));
    EXPECT_EQ(reports(), 2);

    QTest::mouseClick(field<FluentRadioButton>("circleRadio"), Qt::LeftButton);
    type("diameterBox", QStringLiteral("25"));
    // A circle has one box for both sides, so 25 sets the width and the height together.
    EXPECT_EQ(labelMM(), QSizeF(25, 25));
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(LabelSettingsViewTest, OneColumnHidesTheGapAndTheGapKeepsItsDecimal)
{
    // The gap is set while there is one column and its row is hidden. The value must survive that
    // and appear as 2.5 once there are two columns.
    editor->setColumnSpacing(2.5);
    editor->notifyListeners();
    EXPECT_FALSE(rowShown("columnGapBox")) << "one column has no gap";
    type("columnsBox", QStringLiteral("2"));
    EXPECT_EQ(editor->columnCount(), 2);
    ASSERT_TRUE(rowShown("columnGapBox"));
    EXPECT_EQ(shown("columnGapBox"), QStringLiteral("2.5"));

    // Focused and left untouched: the gap is stored as it stands, and reported.
    const int before = reports();
    QTest::mouseClick(box("columnGapBox")->lineEdit(), Qt::LeftButton);
    leave();
    EXPECT_DOUBLE_EQ(editor->columnSpacing(), 2.5);
    EXPECT_EQ(reports(), before + 1);
    type("columnGapBox", QStringLiteral("3.75"));
    // The text is typed key by key and the second decimal is refused, so 3.7 is left in the box.
    // Rounding 3.75 would have given 3.8.
    EXPECT_DOUBLE_EQ(editor->columnSpacing(), 3.7) << "one decimal is all the box takes";

    type("columnsBox", QStringLiteral("1"));
    EXPECT_FALSE(rowShown("columnGapBox"));
    QTest::mouseClick(box("columnsBox")->lineEdit(), Qt::LeftButton);
    // The count is taken after the click and before the box is left, so the one further report can
    // come only from leaving it.
    const int unchanged = reports();
    leave();
    EXPECT_EQ(reports(), unchanged + 1) << "leaving the columns box reports even without a change";
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(LabelSettingsViewTest, TheNotesReadAsTheLanguageWritesThemInTheUnitChosen)
{
    // The limits are 190 mm for a side and 10 mm for the gap. In inches 190 / 25.4 is 7.480 and 10
    // / 25.4 is 0.394, shown as 7.48 and 0.39. The number of columns has no unit, so its note
    // reads the same in both. A row may list only some of the panel's notes.
    const struct
    {
        QLocale locale;
        LengthUnit unit;
        QStringList notes;
    } rows[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates),
         LengthUnit::mm,
         {u"Width (up to 190 mm)"_s, u"Height (up to 190 mm)"_s, u"Columns (up to 10 columns)"_s,
          u"Column spacing (up to 10 mm)"_s, u"Label printing (the background image is not printed)"_s}},
        {QLocale(QLocale::English, QLocale::UnitedStates),
         LengthUnit::inch,
         {u"Width (up to 7.48 in)"_s, u"Height (up to 7.48 in)"_s, u"Columns (up to 10 columns)"_s,
          u"Column spacing (up to 0.39 in)"_s}},
        {QLocale(QLocale::Chinese, QLocale::China),
         LengthUnit::mm,
         {u"宽度（最大支持190 mm）"_s, u"列数（最多支持10列）"_s, u"列距（最大支持10 mm）"_s, u"标签打印（背景图不打印）"_s}},
        {QLocale(QLocale::Chinese, QLocale::Taiwan),
         LengthUnit::inch,
         {u"寬度（最大支援7.48 in）"_s, u"列數（最多支援10列）"_s, u"列距（最大支援0.39 in）"_s, u"標籤列印（背景圖不列印）"_s}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.locale.name().toStdString() + (row.unit == LengthUnit::inch ? " inch" : " mm"));
        // The language is not part of the fixture: it stays registered after the view is gone.
        // That is why English is registered again after the loop.
        registerEditorLanguages(row.locale);
        editor->setLengthUnit(row.unit);
        // A view made in the language.
        view.reset();
        showView({});
        ASSERT_NE(panel(), nullptr);
        QStringList notes;
        for (const CustomTextHint *hint : panel()->findChildren<CustomTextHint *>()) {
            QTextDocument shown;
            // The hints hold rich text. Passing them through a document removes the markup, so the
            // expected notes can be written as plain sentences.
            shown.setHtml(hint->text());
            notes << shown.toPlainText();
        }
        for (const QString &expected : row.notes)
            EXPECT_TRUE(notes.contains(expected)) << expected.toStdString() << "\n" << notes.join(u'|').toStdString();
    }
    registerEditorLanguages(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST_F(LabelSettingsViewTest, InInchesTheBoxesShowHundredthsAndALengthLeftAsShownStaysExact)
{
    editor->setLengthUnit(LengthUnit::inch);
    editor->setColumnCount(2);
    editor->setColumnSpacing(2);
    editor->notifyListeners();
    // 40 mm is 1.5748 inches, 30 mm is 1.1811 and 2 mm is 0.0787, so none of the three boxes shows
    // the exact length.
    EXPECT_EQ(shown("widthBox"), u"1.57"_s);
    EXPECT_EQ(shown("heightBox"), u"1.18"_s);
    EXPECT_EQ(shown("columnGapBox"), u"0.08"_s);
    for (const char *name : {"widthBox", "columnGapBox"})
        EXPECT_EQ(field<LabelNumberBox>(name)->findChild<QLabel *>(u"unitText"_s)->text(), u"inch"_s) << name;

    // Visited and left, or the shown value typed again: the label keeps its exact size and gap.
    QTest::mouseClick(box("widthBox")->lineEdit(), Qt::LeftButton);
    leave();
    // Converting the shown text back would give 1.18 * 25.4 = 29.972 mm for the height and 0.08 *
    // 25.4 = 2.032 mm for the gap. A value equal to the one shown must therefore count as no
    // change, or each visit would shift the label a little and drop its specification.
    type("heightBox", u"1.18"_s);
    type("columnGapBox", u"0.08"_s);
    EXPECT_EQ(labelMM(), QSizeF(40, 30));
    EXPECT_DOUBLE_EQ(editor->columnSpacing(), 2);
    EXPECT_EQ(editor->templateShapeId(), u"r40"_s) << "the size did not change";

    // A typed length is converted; the limits are the exact millimetres they stand for.
    type("widthBox", u"2.5"_s);
    // 2.5 * 25.4 is exactly 63.5.
    EXPECT_DOUBLE_EQ(labelMM().width(), 63.5);
    type("widthBox", u"9"_s);
    EXPECT_EQ(shown("widthBox"), u"7.48"_s);
    // 9 inches are 228.6 mm, above the limit. The label gets the exact 190 mm, not the 189.992 mm
    // that the shown 7.48 would convert to.
    EXPECT_DOUBLE_EQ(labelMM().width(), 190);
    type("heightBox", u"0.1"_s);
    // 0.1 inch is 2.54 mm, so the lower limit of 10 mm applies in inches too.
    EXPECT_DOUBLE_EQ(labelMM().height(), 10);
    type("columnGapBox", u"0.125"_s);
    EXPECT_EQ(shown("columnGapBox"), u"0.12"_s) << "two decimals in inches";
    // The third decimal is refused, which leaves 0.12. That is 3.048 mm, and the gap is stored as
    // 3.05, rounded to hundredths of a millimetre.
    EXPECT_DOUBLE_EQ(editor->columnSpacing(), 3.05);
}

TEST_F(LabelSettingsViewTest, TheSizeKindsApplyTheFirstSpecificationOrMakeTheLabelCustom)
{
    // Circle: the host's first circle specification, upright.
    editor->updateTemplate(TemplateUpdate{.quarterTurns = 1});
    // The entries of this drop-down are 0 for rectangle, 1 for circle and 2 for custom. The label
    // was turned by a quarter just before, so that the return to 0 turns can be seen.
    choose("sizeKindDropdown", 1);
    EXPECT_TRUE(editor->circular());
    EXPECT_EQ(editor->templateShapeId(), QStringLiteral("c25"));
    EXPECT_EQ(editor->quarterTurns(), 0);
    EXPECT_EQ(labelMM(), QSizeF(25, 25));
    EXPECT_EQ(reports(), 1);

    // Custom keeps size and shape, and clears the specification, the colour and the picture.
    editor->setBackgroundColor(0xFF00FF00);
    // Colour and picture are set directly on the controller, without a report, so that there is
    // something for the custom kind to clear and the count still stands at 1.
    editor->setBackgroundImage(
        LvImage::create(pngBytes(QSize(4, 4)), QStringLiteral("bg.png"), std::nullopt, LvImageType::Bytes));
    editor->notifyListeners();
    choose("sizeKindDropdown", 2);
    EXPECT_TRUE(editor->circular());
    EXPECT_EQ(labelMM(), QSizeF(25, 25));
    EXPECT_EQ(editor->templateShapeId(), std::nullopt);
    // Cleared means opaque white, not transparent.
    EXPECT_EQ(editor->backgroundColor(), 0xFFFFFFFF);
    EXPECT_EQ(editor->backgroundImage(), nullptr);
    EXPECT_EQ(reports(), 2);
    EXPECT_FALSE(field<QWidget>("specificationDropdown")->isVisibleTo(panel())) << "no specification is followed";

    // Rectangle, then the second rectangle specification from the specification drop-down.
    choose("sizeKindDropdown", 0);
    EXPECT_FALSE(editor->circular());
    // Choosing the kind applies its first specification at once, so the custom circle of 25 mm
    // becomes the 40 by 30 rectangle without a further choice.
    EXPECT_EQ(editor->templateShapeId(), QStringLiteral("r40"));
    EXPECT_EQ(labelMM(), QSizeF(40, 30));
    ASSERT_TRUE(field<QWidget>("specificationDropdown")->isVisibleTo(panel()));
    choose("specificationDropdown", 1);
    EXPECT_EQ(editor->templateShapeId(), QStringLiteral("r60"));
    EXPECT_EQ(labelMM(), QSizeF(60, 40));
    // A specification brings its own colour as well as its size.
    EXPECT_EQ(editor->backgroundColor(), 0xFFFFEEDD);
    // One report for each choice: circle, custom, rectangle and "r60". Applying several settings
    // together still counts as one.
    EXPECT_EQ(reports(), 4);
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(LabelSettingsViewTest, AKindWithoutSpecificationsChangesNothing)
{
    // The answer is replaced after the panel has been built, so this test relies on the panel
    // using the host's current list when the kind is chosen. With an empty list there is no first
    // specification to apply, and the label stays as it was.
    host.answer(QStringLiteral("roundSpecifications"), QList<LabelTemplateShapeEntity>{});
    choose("sizeKindDropdown", 1);
    EXPECT_FALSE(editor->circular());
    EXPECT_EQ(editor->templateShapeId(), QStringLiteral("r40"));
    EXPECT_EQ(reports(), 0);
}

TEST_F(LabelSettingsViewTest, APickedBackgroundIsReportedOnceItsBytesAreLoadedAndNothingWhenNoneWasPicked)
{
    // The host's picker answers later; it sets the picture itself when the user picked one.
    host.answer(QStringLiteral("onPressedChangeBackgroundImage"), false);
    // Holding the answer separates two moments: the click that asks the host, and the answer that
    // says whether a picture was picked.
    host.hold(QStringLiteral("onPressedChangeBackgroundImage"));
    QTest::mouseClick(field<LabelButton>("backgroundImageButton")->surface(), Qt::LeftButton);
    // The list is kept in a local variable so that begin() and end() belong to the same container.
    const QList<HostCall> asked = host.requests();
    ASSERT_TRUE(std::any_of(asked.begin(), asked.end(),
                            [](const HostCall &call) { return call.operation == QStringLiteral("onPressedChangeBackgroundImage"); }))
        << "the host is asked";
    host.release(QStringLiteral("onPressedChangeBackgroundImage"));
    // There is no condition to wait for when nothing should happen, so a fixed time is given
    // before the count is checked.
    QTest::qWait(60); // the answer's continuation runs
    EXPECT_EQ(reports(), 0) << "nothing picked, nothing reported";

    // The delay leaves time to set the picture below before the answer true arrives, the order in
    // which a host does it.
    host.answer(QStringLiteral("onPressedChangeBackgroundImage"), true, std::chrono::milliseconds(20));
    QTest::mouseClick(field<LabelButton>("backgroundImageButton")->surface(), Qt::LeftButton);
    editor->updateTemplate(
        TemplateUpdate{.backgroundImage = LvImage::create(pngBytes(QSize(4, 4)), QStringLiteral("bg.png"),
                                                          QStringLiteral("/pictures/very/long/folder/bg.png"),
                                                          LvImageType::Bytes),
                       .isReset = false});
    ASSERT_TRUE(waitFor([this] { return reports() == 1; })) << "reports: " << reports();
    // A label with a picked picture no longer follows its specification, just as after a change of
    // size.
    EXPECT_EQ(editor->templateShapeId(), std::nullopt);
    EXPECT_TRUE(field<QWidget>("removeBackgroundImageButton")->isVisible());

    // What the user presses: the delete button lies over the image button and takes its own presses.
    auto *remove = field<LabelButton>("removeBackgroundImageButton");
    const QPoint onRemove = remove->surface()->mapTo(view.get(), remove->surface()->rect().center());
    // childAt gives the topmost child at the point that accepts the mouse and skips widgets that
    // are transparent to it. It therefore shows who would really get a press, which a QTest click
    // sent straight to the button could not.
    EXPECT_EQ(view->childAt(onRemove), remove->surface());
    auto *image = field<LabelButton>("backgroundImageButton");
    // The point lies near the left edge at half height, where the long path is drawn over the
    // button.
    const QPoint onImage = image->surface()->mapTo(view.get(), QPoint(20, image->surface()->height() / 2));
    EXPECT_EQ(view->childAt(onImage), image->surface()) << "the path over the button lets presses through";
    QTest::mouseClick(remove->surface(), Qt::LeftButton);
    EXPECT_EQ(editor->backgroundImage(), nullptr);
    EXPECT_EQ(reports(), 2);
    EXPECT_FALSE(field<QWidget>("removeBackgroundImageButton")->isVisible());
    EXPECT_FALSE(editor->canUndo());
}

TEST_F(LabelSettingsViewTest, AColourFromThePickerBecomesTheBackgroundAndIsReported)
{
    // A size keeps the zoom; a colour fits the label into the view again.
    const QTransform zoomed(2, 0, 0, 2, 5, 5);
    // Twice the size and shifted by 5: a transform that is easy to tell from the one a fit into
    // the view produces.
    editor->setTransform(zoomed);
    type("widthBox", QStringLiteral("50"));
    EXPECT_EQ(editor->transform(), zoomed);
    QTest::mouseClick(field<LabelButton>("backgroundColourButton")->surface(), Qt::LeftButton);
    LabelColorPicker *picker = nullptr;
    // The picker opens in a flyout and may not exist right after the click. The condition stores
    // the pointer as soon as it is found.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (picker = view->findChild<LabelColorPicker *>()) != nullptr; }));
    // The red box is the first number box in the picker. value(0) gives null for an empty list,
    // where at(0) would not be allowed.
    auto *red = picker->findChildren<LabelNumberBox *>().value(0);
    ASSERT_NE(red, nullptr);
    QLineEdit *line = red->numberBox()->lineEdit();
    QTest::mouseClick(line, Qt::LeftButton);
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("0"));
    QTest::keyClick(line, Qt::Key_Return);
    // The background was opaque white, so setting red to 0 leaves green, blue and opacity at FF.
    EXPECT_EQ(editor->backgroundColor(), 0xFF00FFFF);
    EXPECT_EQ(editor->templateShapeId(), std::nullopt);
    EXPECT_NE(editor->transform(), zoomed);
    // The width gave one report and the colour at least one more. The picker may report while the
    // value is typed and again on Return, so no exact number is asked for.
    EXPECT_GE(reports(), 2);
    EXPECT_FALSE(editor->canUndo());
}
