// The area chooser through its routine against the fake service: the fields the profile's area
// opens with, choices that empty the levels below, the refusals, and what a save sends.
#include "AccountFixture.h"

#include "AppTranslation.h"
#include "AppUtil.h"
#include "AreaCheckCell.h"
#include "AreaCheckPage.h"
#include "Dialogs.h"
#include "UserUtil.h"
#include "design/BWButton.h"
#include "design/BWClick.h"
#include "design/dialog/BWDialogActionBar.h"
#include "design/dialog/BWDialogTitleBar.h"
#include "design/dialog/BWSinglePickerWidget.h"

#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a profile from area codes, where an empty code means that level is not chosen. The
// nickname is fixed so that a save can be checked for carrying untouched values along.
UserProfileBean area(const char *country, const char *province, const char *city)
{
    UserProfileBean profile;
    profile.nickname = u"Ann"_s;
    profile.country_code = QString::fromUtf8(country);
    profile.province_code = QString::fromUtf8(province);
    profile.city_code = QString::fromUtf8(city);
    return profile;
}

class AreaCheckTest : public AccountTest
{
protected:
    // The pending answer of the dialog together with its page. The page pointer is only borrowed
    // and may be null, so the tests assert on it before using it.
    struct Opened
    {
        QFuture<std::optional<bool>> result;
        AreaCheckPage *page = nullptr;
    };

    // Signs in and loads the area tree before showing the dialog, because the page takes its
    // fields from both. The page is looked up right after the call with no wait, so this relies on
    // the dialog being on the overlay when showAreaCheckDialog returns.
    Opened open(const UserProfileBean &profile)
    {
        signIn(profile);
        loadAreas();
        Opened opened{showAreaCheckDialog(), nullptr};
        opened.page = topPage<AreaCheckPage>();
        return opened;
    }

    // Gives one "label=text" entry for each field, such as "City=Shenzhen". A level that is not
    // offered has no entry, so comparing the list also checks how many fields there are.
    static QStringList shownTexts(AreaCheckPage *page)
    {
        QStringList texts;
        for (AreaCheckCell *cell : page->cells())
            texts << cell->label()->text() + u'=' + cell->text()->text();
        return texts;
    }

    static void pressSure(AreaCheckPage *page) { QTest::mouseClick(page->actionBar()->positiveButton(), Qt::LeftButton); }

    // An empty answer stands for two cases: the dialog closed without saving, or it did not finish
    // within the wait. The wait has to come first, since result() on an unfinished future would
    // block the thread that runs the dialog.
    static std::optional<bool> resultOf(QFuture<std::optional<bool>> &result)
    {
        if (!waitFor([&] { return result.isFinished(); }))
            return std::nullopt;
        return result.result();
    }
};

} // namespace

// The number of fields follows the tree, not the codes. An unknown country "XX" opens like no
// choice at all and its province and city are ignored. Singapore has no provinces and Beijing no
// cities, so their fields end there, while Guangdong adds a city field that waits for a choice.
TEST_F(AreaCheckTest, OpensWithTheFieldsOfTheProfilesArea)
{
    const QString choose = translate("hint_choose");
    const struct
    {
        const char *country, *province, *city;
        QStringList shown;
    } rows[] = {
        {"", "", "", {u"Country="_s + choose}},
        {"XX", "GD", "SZ", {u"Country="_s + choose}},
        {"SG", "", "", {u"Country=Singapore"_s}},
        {"CN", "", "", {u"Country=China"_s, u"Province="_s + choose}},
        {"CN", "BJ", "", {u"Country=China"_s, u"Province=Beijing"_s}},
        {"CN", "GD", "", {u"Country=China"_s, u"Province=Guangdong"_s, u"City="_s + choose}},
        {"CN", "GD", "SZ", {u"Country=China"_s, u"Province=Guangdong"_s, u"City=Shenzhen"_s}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.country) + "/" + row.province + "/" + row.city);
        Opened opened = open(area(row.country, row.province, row.city));
        ASSERT_NE(opened.page, nullptr);
        EXPECT_EQ(opened.page->width(), AreaCheckPage::pageWidth);
        EXPECT_EQ(opened.page->titleBar()->titleLabel()->text(), u"Country/Region"_s);
        EXPECT_EQ(shownTexts(opened.page), row.shown);
        for (AreaCheckCell *cell : opened.page->cells())
            EXPECT_EQ(cell->field()->height(), 32);
        // Each round closes its dialog before the next one opens, so that topPage finds the page
        // of the current row.
        dismissAreaCheckDialog();
        EXPECT_EQ(resultOf(opened.result), std::nullopt);
    }
}

// Starts from a profile with all three levels set, so that old province and city codes would show
// up in the request if they were not cleared.
TEST_F(AreaCheckTest, ACountryWithoutProvincesSavesEmptyProvinceAndCityCodes)
{
    Opened opened = open(area("CN", "GD", "SZ"));
    ASSERT_NE(opened.page, nullptr);
    // Row 1 of the country list is Singapore; row 0 is China and row 2 the United States.
    chooseFrom(opened.page->cells()[0]->field(), 1);
    EXPECT_EQ(shownTexts(opened.page), QStringList{u"Country=Singapore"_s}) << "the province and city fields go";

    pressSure(opened.page);
    EXPECT_EQ(resultOf(opened.result), std::optional<bool>(true));
    const QList<Json> sent = profileChanges();
    ASSERT_EQ(sent.size(), 1);
    // A save sends the full set of profile keys, not just the changed ones, so the values that
    // were not edited must be filled in from the current profile.
    EXPECT_EQ(keysOf(sent[0]), profileKeys());
    EXPECT_EQ(sent[0]["country_code"], "SG");
    EXPECT_EQ(sent[0]["province_code"], "") << "no stale province next to the new country";
    EXPECT_EQ(sent[0]["city_code"], "");
    EXPECT_EQ(sent[0]["full_area_name"], "Singapore");
    EXPECT_EQ(sent[0]["nickname"], "Ann") << "the other keys keep the profile's values";
    EXPECT_TRUE(toasts().contains(translate("success_set")));
    // After the save the local profile holds the new codes as well, and its area name is resolved
    // from them through the area tree.
    EXPECT_EQ(currentUser().profile.country_code, u"SG"_s);
    EXPECT_TRUE(currentUser().profile.province_code.isEmpty());
    EXPECT_EQ(currentUser().profile.area_name(AppUtil::all_area()), u"Singapore"_s);
}

TEST_F(AreaCheckTest, AnotherCountryEmptiesTheLowerLevelsAndTheTreeStaysWhole)
{
    Opened opened = open(area("CN", "GD", "SZ"));
    ASSERT_NE(opened.page, nullptr);
    // The country field is held across two choices, while the lower fields are fetched from
    // cells() each time, because choosing a country removes and adds them.
    QWidget *countryField = opened.page->cells()[0]->field();
    chooseFrom(countryField, 2);
    const QString choose = translate("hint_choose");
    EXPECT_EQ(shownTexts(opened.page), (QStringList{u"Country=United States"_s, u"Province="_s + choose}));

    QTest::qWait(1100); // the field takes one tap a second
    chooseFrom(countryField, 0);
    EXPECT_EQ(shownTexts(opened.page), (QStringList{u"Country=China"_s, u"Province="_s + choose}));
    // Row 0 of China's provinces is Guangdong, which has two cities; that brings up the third
    // field.
    chooseFrom(opened.page->cells()[1]->field(), 0);
    ASSERT_EQ(opened.page->cells().size(), 3);
    QTest::mouseClick(opened.page->cells()[2]->field(), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return shownList() != nullptr; }));
    EXPECT_EQ(shownList()->cells().size(), 2) << "every city of the province, after the city list was emptied";
    QTest::mouseClick(shownList()->cells()[1], Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return opened.page->cells()[2]->text()->text() == u"Guangzhou"_s; }));
    // Emptying the levels below must only touch the chooser's own state. The shared tree still has
    // to hold both cities of Guangdong, or the next dialog would open with lists cut short.
    EXPECT_EQ(AppUtil::all_area()[0].children[0].children.size(), 2) << "the chooser never changes the tree";

    pressSure(opened.page);
    EXPECT_EQ(resultOf(opened.result), std::optional<bool>(true));
    const QList<Json> sent = profileChanges();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0]["country_code"], "CN");
    EXPECT_EQ(sent[0]["province_code"], "GD");
    EXPECT_EQ(sent[0]["city_code"], "GZ");
    EXPECT_EQ(sent[0]["full_area_name"], "China Guangdong Guangzhou");
}

// The steps build on each other within one dialog. With nothing chosen the country is asked for,
// after China the province, and after Guangdong the city. Guangdong matters here: Beijing has no
// cities, so that choice would be complete.
TEST_F(AreaCheckTest, AMissingLevelIsRefusedByAToastAndTheDialogStays)
{
    Opened opened = open(area("", "", ""));
    ASSERT_NE(opened.page, nullptr);
    const struct
    {
        int field; // the field to choose in before pressing, or -1
        int row;
        const char *toast;
    } steps[] = {{-1, 0, "hint_country"}, {0, 0, "hint_province"}, {1, 0, "hint_city"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.toast);
        if (step.field >= 0)
            chooseFrom(opened.page->cells()[step.field]->field(), step.row);
        pressSure(opened.page);
        // The toast is awaited, and only then is the future checked, so the dialog is known to
        // have handled the press and stayed open.
        EXPECT_TRUE(waitFor([&] { return toasts().contains(translate(step.toast)); }));
        EXPECT_FALSE(opened.result.isFinished());
        QTest::qWait(1100); // the button takes one press a second
    }
    EXPECT_TRUE(profileChanges().isEmpty());
}

TEST_F(AreaCheckTest, CancelAndTheCloseButtonSaveNothing)
{
    for (bool byTitleBar : {false, true}) {
        SCOPED_TRACE(byTitleBar ? "close button" : "cancel");
        Opened opened = open(area("CN", "BJ", ""));
        ASSERT_NE(opened.page, nullptr);
        // A different country is chosen first, so that there is an unsaved change which either way
        // out has to drop.
        chooseFrom(opened.page->cells()[0]->field(), 1);
        QTest::mouseClick(byTitleBar ? opened.page->titleBar()->closeButton() : opened.page->actionBar()->negativeButton(),
                          Qt::LeftButton);
        EXPECT_EQ(resultOf(opened.result), std::nullopt);
        EXPECT_TRUE(profileChanges().isEmpty());
        EXPECT_EQ(currentUser().profile.country_code, u"CN"_s);
    }
}

TEST_F(AreaCheckTest, ARefusedSaveKeepsTheDialogAndTheProfile)
{
    Opened opened = open(area("CN", "BJ", ""));
    ASSERT_NE(opened.page, nullptr);
    // The refusal is an answer that arrives normally but carries code 3 in its envelope. It must
    // be in place before the press, as the request leaves at once.
    service.reply(u"POST"_s, u"/api/v1/profile/modify"_s, FakeReply::envelope(nullptr, 3, u"refused"_s));
    chooseFrom(opened.page->cells()[0]->field(), 1);
    pressSure(opened.page);
    ASSERT_TRUE(waitFor([&] { return profileChanges().size() == 1; }));
    // The refusal has been handled once the loading view over the dialog has gone.
    ASSERT_TRUE(waitFor([&] { return !layer().loadingShowing(); }));
    EXPECT_FALSE(opened.result.isFinished()) << "the dialog stays open with its choices";
    EXPECT_EQ(topPage<AreaCheckPage>(), opened.page);
    EXPECT_EQ(shownTexts(opened.page), QStringList{u"Country=Singapore"_s});
    EXPECT_FALSE(toasts().contains(translate("success_set")));
    EXPECT_EQ(currentUser().profile.country_code, u"CN"_s);
    // The refused save left the dialog open, so the test closes it itself.
    dismissAreaCheckDialog();
}
