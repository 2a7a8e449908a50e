// The colour picker driven through its real fields: what typing into the channel boxes and the
// hexadecimal field reports and shows, dragging in the area, and a new colour from the owner.
#include "pickers/LabelColorPicker.h"
#include "fluent/FluentNumberBox.h"
#include "label/LabelNumberBox.h"
#include "pickers/ColorHexText.h"
#include "pickers/ColorSaturationArea.h"
#include "pickers/ColorTrackSlider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

constexpr QRgb startColor = 0xFF112233;

struct LabelColorPickerTest : ::testing::Test
{
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QLineEdit *outside = new QLineEdit(window.get());
    QStringList reports;
    LabelColorPicker *picker = nullptr;

    void SetUp() override
    {
        picker = new LabelColorPicker(
            QColor::fromRgba(startColor), BWTextStyle{12, QFont::Normal, QColor::fromRgba(0xFF484A4D)},
            BWTextStyle{12, QFont::Normal, QColor::fromRgba(0xFF212124)},
            [this](QColor color, const QString &hex) {
                EXPECT_EQ(hex, ColorHexText::of(color.rgba()));
                reports << hex;
            },
            window.get());
        picker->move(0, 40);
        window->resize(picker->width(), picker->height() + 40);
        window->show();
        QApplication::setActiveWindow(window.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QLineEdit *field(const QString &name) const
    {
        if (name == u"Hex")
            return picker->findChild<QLineEdit *>(QStringLiteral("ColorPickerHex"));
        static const QHash<QString, QString> boxes = {{QStringLiteral("R"), QStringLiteral("ColorPickerRed")},
                                                      {QStringLiteral("G"), QStringLiteral("ColorPickerGreen")},
                                                      {QStringLiteral("B"), QStringLiteral("ColorPickerBlue")},
                                                      {QStringLiteral("A%"), QStringLiteral("ColorPickerAlpha")}};
        auto *box = picker->findChild<LabelNumberBox *>(boxes.value(name));
        return box ? box->numberBox()->lineEdit() : nullptr;
    }
    QString shown(const QString &name) const { return field(name)->text(); }
    // Replaces the hexadecimal field's text in one edit.
    void paste(const QString &text)
    {
        QLineEdit *hex = field(QStringLiteral("Hex"));
        hex->setFocus();
        hex->selectAll();
        hex->insert(text);
    }
    // Replaces the field's text by typing, as a user does after selecting it all.
    void type(const QString &name, const QString &text)
    {
        QLineEdit *edit = field(name);
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
    }
};

} // namespace

TEST_F(LabelColorPickerTest, OpensWithTheStartingColourInEveryField)
{
    EXPECT_EQ(shown(QStringLiteral("R")), QStringLiteral("17"));
    EXPECT_EQ(shown(QStringLiteral("G")), QStringLiteral("34"));
    EXPECT_EQ(shown(QStringLiteral("B")), QStringLiteral("51"));
    EXPECT_EQ(shown(QStringLiteral("A%")), QStringLiteral("100"));
    EXPECT_EQ(shown(QStringLiteral("Hex")), QStringLiteral("FF112233"));
    EXPECT_EQ(picker->size(), LabelColorPicker::boxSize.grownBy(picker->contentsMargins()));
}

TEST_F(LabelColorPickerTest, WhatTypingReportsAndShows)
{
    enum class Then { enter, leave, nothing };
    struct Case
    {
        const char *field;
        const char *typed;
        Then then;
        QList<const char *> reported;
        // The fields to look at afterwards, and what they show.
        QList<std::pair<const char *, const char *>> shows;
    };
    const Case cases[] = {
        {"R", "300", Then::enter, {"FFFF2233"}, {{"R", "255"}, {"Hex", "FF112233"}}},
        // Another channel changes the colour; the hexadecimal field keeps its text.
        {"G", "64", Then::enter, {"FF114033"}, {{"G", "64"}, {"R", "17"}, {"Hex", "FF112233"}}},
        {"G", "64", Then::leave, {"FF114033"}, {{"Hex", "FF112233"}}},
        {"A%", "50", Then::enter, {"80112233"}, {{"A%", "50"}}},
        {"A%", "0", Then::enter, {"00112233"}, {{"A%", "0"}}},
        {"R", "2x5", Then::enter, {"FF192233"}, {{"R", "25"}}},
        {"B", "9999", Then::enter, {"FF1122FF"}, {{"B", "255"}}},
        // An emptied box reports nothing.
        {"B", "", Then::leave, {}, {{"B", ""}, {"R", "17"}}},
        {"Hex", "abc", Then::nothing, {"FFAABBCC"}, {{"Hex", "ABC"}, {"R", "170"}, {"G", "187"}, {"B", "204"}}},
        {"Hex", "12345", Then::nothing, {}, {{"Hex", "12345"}, {"R", "17"}}},
        {"Hex", "123456", Then::nothing, {"FF123456"}, {{"Hex", "123456"}, {"R", "18"}, {"A%", "100"}}},
        // Every colour on the way is reported; a ninth character is refused.
        {"Hex", "abcdefab9", Then::nothing, {"FFAABBCC", "FFABCDEF", "ABCDEFAB"}, {{"Hex", "ABCDEFAB"}, {"A%", "67"}}},
        // A character that is no hexadecimal digit is dropped.
        {"Hex", "12g45", Then::nothing, {"FF112244"}, {{"Hex", "1245"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.field << " typed " << c.typed);
        picker->setColor(QColor::fromRgba(startColor));
        // The field's text as the picker opened.
        paste(QStringLiteral("FF112233"));
        outside->setFocus();
        reports.clear();

        type(QLatin1String(c.field), QLatin1String(c.typed));
        if (c.then == Then::enter)
            QTest::keyClick(field(QLatin1String(c.field)), Qt::Key_Return);
        else if (c.then == Then::leave)
            outside->setFocus();
        QStringList expected;
        for (const char *hex : c.reported)
            expected << QLatin1String(hex);
        EXPECT_EQ(reports.join(u' ').toStdString(), expected.join(u' ').toStdString());
        for (const auto &[name, text] : c.shows)
            EXPECT_EQ(shown(QLatin1String(name)).toStdString(), text) << name;
    }
}

TEST_F(LabelColorPickerTest, TheHexFieldKeepsEightCharactersOfALeadingMatch)
{
    QLineEdit *hex = field(QStringLiteral("Hex"));
    hex->setFocus();
    hex->selectAll();
    // Typed alone, "#" is no match; pasted with digits it stays and counts toward the eight.
    QTest::keyClicks(hex, QStringLiteral("#"));
    EXPECT_EQ(hex->text(), QString());
    hex->insert(QStringLiteral("#ABCDEF12"));
    EXPECT_EQ(hex->text(), QStringLiteral("#ABCDEF1"));
    EXPECT_TRUE(reports.isEmpty());
    paste(QStringLiteral("#abc"));
    EXPECT_EQ(hex->text(), QStringLiteral("#ABC"));
    EXPECT_EQ(reports, QStringList{QStringLiteral("FFAABBCC")});
    // A character that breaks the pattern inside the text goes with everything after it.
    paste(QStringLiteral("1234"));
    hex->setCursorPosition(2);
    QTest::keyClicks(hex, QStringLiteral("g"));
    EXPECT_EQ(hex->text(), QStringLiteral("12"));
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(LabelColorPickerTest, DraggingInTheAreaReportsEachNewColourOnce)
{
    auto *area = picker->findChild<ColorSaturationArea *>(QStringLiteral("ColorPickerArea"));
    ASSERT_NE(area, nullptr);
    const QPoint start(10, 10);
    QTest::mousePress(area, Qt::LeftButton, {}, start);
    // Three moves to new places, then two that stay on the last one.
    const QPoint moves[] = {{60, 30}, {120, 50}, {200, 100}, {200, 100}, {200, 100}};
    for (const QPoint &to : moves)
        QTest::mouseMove(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, moves[4]);
    ASSERT_EQ(reports.size(), 4);
    for (int i = 1; i < reports.size(); ++i)
        EXPECT_NE(reports[i], reports[i - 1]);
    // The field shows the last colour's eight digits, the boxes its channels.
    EXPECT_EQ(shown(QStringLiteral("Hex")), reports.last());
    EXPECT_EQ(picker->color().rgba(), ColorHexText::read(reports.last()));
    EXPECT_EQ(shown(QStringLiteral("R")), QString::number(picker->color().red()));
    // The bottom edge is black whatever the hue.
    QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(150, area->height() + 20));
    EXPECT_EQ(reports.last(), QStringLiteral("FF000000"));
}

TEST_F(LabelColorPickerTest, TheSlidersChangeTheHueAndTheOpacity)
{
    auto *hue = picker->findChild<ColorTrackSlider *>(QStringLiteral("ColorPickerHue"));
    auto *opacity = picker->findChild<ColorTrackSlider *>(QStringLiteral("ColorPickerOpacity"));
    ASSERT_TRUE(hue && opacity);
    picker->setColor(QColor::fromRgba(0xFFFF0000));
    QTest::mouseClick(hue, Qt::LeftButton, {}, QPoint(hue->trackRect().center().x(), hue->height() / 2));
    // Half way along the hue track is cyan.
    EXPECT_EQ(reports, QStringList{QStringLiteral("FF00FFFF")});
    QTest::mouseClick(opacity, Qt::LeftButton, {}, QPoint(int(opacity->trackRect().left()), opacity->height() / 2));
    EXPECT_EQ(reports.last(), QStringLiteral("0000FFFF"));
    EXPECT_EQ(shown(QStringLiteral("A%")), QStringLiteral("0"));
}

TEST_F(LabelColorPickerTest, TheOwnersNewColourIsShownWithoutAReport)
{
    picker->setColor(QColor::fromRgba(0x80FF8000));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(shown(QStringLiteral("R")), QStringLiteral("255"));
    EXPECT_EQ(shown(QStringLiteral("G")), QStringLiteral("128"));
    EXPECT_EQ(shown(QStringLiteral("A%")), QStringLiteral("50"));
    EXPECT_EQ(shown(QStringLiteral("Hex")), QStringLiteral("80FF8000"));
    EXPECT_EQ(picker->color().rgba(), 0x80FF8000u);
}
