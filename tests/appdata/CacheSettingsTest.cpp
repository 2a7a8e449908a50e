// The settings facade over real store files in a temporary home.
#include "AppDataFixture.h"

#include "CacheUtil.h"
#include "CacheHelper.h"
#include "CachedLists.h"
#include "DeepJson.h"
#include "LocalStorage.h"
#include "LocaleUtil.h"
#include "SessionToken.h"
#include "SignInEnd.h"
#include "TimeUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// Drives the settings through their getters and setters and checks what reaches the store files
// and what comes back. Persistence is shown by writing, reopening storage with restartStorage() or
// with close() and openStorage(), and reading again, since a read in the same session could be
// answered from memory. Damaged or foreign data gets in either through CacheHelper under a raw
// key, past the typed setters, or by rewriting a store file while storage is closed. Template
// names depend on the date, so tests that compare them fix the clock first.
QString supportFolder(const QString &home)
{
    return home + QStringLiteral("/xdg_data_home/") + CacheHelper::defaultIdentifier();
}

void setToday(int year, int month, int day)
{
    // The lambda copies the date, so it stays valid after this function returns. The clock then
    // stands still at 9:30, and a test running over midnight still sees one day.
    TimeUtil::setClock([=] { return QDateTime(QDate(year, month, day), QTime(9, 30)); });
}

} // namespace

TEST_F(AppDataTest, StartUpCreatesTheFolderTree)
{
    const QString support = supportFolder(home());
    // Both paths lead to the same folder here.
    EXPECT_EQ(CacheHelper::filePath(), support);
    EXPECT_EQ(CacheHelper::internalPath(), support);
    for (const char *folder : {"pdfs", "logs", "beans", "db", "db/template", "db/record"})
        EXPECT_TRUE(QFileInfo(support + QLatin1Char('/') + QLatin1String(folder)).isDir()) << folder;
    EXPECT_FALSE(QFileInfo::exists(support + QStringLiteral("/fonts"))) << "fonts are made when the first font arrives";
    // The cache lies outside the support folder, in a temporary folder of its own.
    EXPECT_EQ(CacheHelper::cachePath(), home() + QStringLiteral("/tmpdir"));
    // The fixture has already opened storage before the test body runs, so this is a second call
    // and is refused.
    EXPECT_FALSE(CacheHelper::init()) << "storage opens once";
}

TEST_F(AppDataTest, EveryKeyReturnsItsDefault)
{
    // The expected names starting with 20260305 hold only for this day.
    setToday(2026, 3, 5);
    struct Row
    {
        const char *key;
        // The getter is stored, not its result, so the reads happen in the loop below, one row
        // after another, and not while the table is built.
        std::function<QString()> read;
        QString expected;
    };
    // Every result is compared as text: lists by their size, flags and optional records as 1 or 0.
    const auto list = [](const auto &records) { return QString::number(records.size()); };
    const std::vector<Row> rows = {
        {"KEY_TOKEN", [] { return SessionToken::getToken(); }, QString()},
        {"KEY_GUEST_ID", [] { return CacheUtil::getGuestId(); }, QString()},
        {"KEY_PHONE_COUNTRY_CODE", [] { return CacheUtil::getPhoneCountryCode(); }, QStringLiteral("+86")},
        {"KEY_HOST", [] { return CacheUtil::getHost(); }, QString()},
        {"KEY_LANGUAGE", [] { return CacheUtil::getLanguage(); }, QString()},
        {"KEY_UPDATE_VERSION_DAY", [] { return CacheUtil::getUpdateVersionDay(); }, QString()},
        {"KEY_SCENE_FIRST", [] { return CacheUtil::getSceneFirst(); }, QString()},
        {"KEY_FIRST", [] { return QString::number(CacheUtil::getFirst()); }, QStringLiteral("1")},
        {"KEY_DELETE_STORAGE", [] { return QString::number(CacheUtil::getDeleteAllStorage()); }, QStringLiteral("1")},
        {"KEY_NEW_TEMPLATE_NAME", [] { return QString::number(CacheUtil::getNewTemplateName()); }, QStringLiteral("1")},
        {"KEY_UNIT", [] { return unitTypeName(CacheUtil::getUnit()); }, QStringLiteral("inch")},
        {"KEY_USER_DATA", [] { return QString::number(CacheUtil::getUserData().has_value()); }, QStringLiteral("0")},
        {"KEY_TEMPLATE",
         [] {
             // The fresh template shows the day's first name without using it up. The last row
             // still expects 2026030501, where a number already taken would have led to
             // 2026030502.
             const TemplateBean fresh = CacheUtil::getTemplate();
             return QStringLiteral("%1 %2 %3x%4").arg(fresh.title).arg(fresh.type).arg(fresh.width).arg(fresh.height);
         },
         QStringLiteral("2026030501 0 100x100")},
        {"KEY_SCENE_FIRST_TEMPLATES", [=] { return list(CacheUtil::getSceneFirstTemplates()); }, QStringLiteral("0")},
        {"KEY_HOME_AD", [=] { return list(CacheUtil::getHomeAds()); }, QStringLiteral("0")},
        {"KEY_FONT_GROUPS", [=] { return list(CachedLists::readFontGroups()); }, QStringLiteral("0")},
        {"KEY_SYMBOLS_SHAPES", [=] { return list(CachedLists::readTemplateShapes()); }, QStringLiteral("0")},
        {"KEY_SYMBOLS_ICONS", [=] { return list(CachedLists::readTemplateSymbols()); }, QStringLiteral("0")},
        {"KEY_TEMPLATE_ICONS", [=] { return list(CachedLists::readTemplateIcons()); }, QStringLiteral("0")},
        {"KEY_DEVICE_CONFIG", [=] { return list(CachedLists::readDeviceConfig()); }, QStringLiteral("0")},
        {"KEY_CLASSIFICATION_STRUCTURES", [=] { return list(CachedLists::readClassifications()); }, QStringLiteral("0")},
        {"KEY_TEMPLATE_CUSTOM", [=] { return list(CachedLists::readCustomTemplate()); }, QStringLiteral("0")},
        {"KEY_COURSE_MINE", [] { return QString::number(CachedLists::readCourse().has_value()); }, QStringLiteral("0")},
        {"all_phone_country.txt", [=] { return list(CachedLists::readAllPhoneCountry()); }, QStringLiteral("0")},
        {"all_area.txt", [=] { return list(CachedLists::readAllArea()); }, QStringLiteral("0")},
        // Read first, so the stored name below is the one this call made.
        {"KEY_TEMPLATE_NAME", [] { return CacheUtil::getTemplateName(); }, QStringLiteral("2026030501")},
    };
    for (const Row &row : rows)
        EXPECT_EQ(row.read(), row.expected) << row.key;
    // The stored form has a dash between date and number that the getter leaves out: 20260305-01
    // is read as 2026030501.
    EXPECT_EQ(CacheHelper::getString("KEY_TEMPLATE_NAME"), QStringLiteral("20260305-01"));
}

TEST_F(AppDataTest, UnitFollowsTheLocaleUntilChosen)
{
    LocaleUtil::updateLocal(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(CacheUtil::getUnit(), UnitType::mm);
    // France gives inch, so the default does not follow the measuring system of the region.
    LocaleUtil::updateLocal(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(CacheUtil::getUnit(), UnitType::inch);
    // The French locale is still active and its default is inch, so mm can only come from the
    // stored choice.
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    EXPECT_EQ(CacheUtil::getUnit(), UnitType::mm);
    CacheHelper::setInt("KEY_UNIT", 7); // not a unit: the locale's default again
    EXPECT_EQ(CacheUtil::getUnit(), UnitType::inch);
}

TEST_F(AppDataTest, ValuesSurviveARestartOfTheStores)
{
    SessionToken::setToken(QStringLiteral("token-1"));
    // Going from no host to the first one already counts as a change, so token-1 is dropped here.
    ASSERT_TRUE(changeServiceHost(QStringLiteral("https://service.example")));
    SessionToken::setToken(QStringLiteral("token-2")); // the host change signed out; sign in again
    ASSERT_TRUE(CacheUtil::setLanguage(QStringLiteral("zh_TW")));
    ASSERT_TRUE(CacheUtil::setPhoneCountryCode(QStringLiteral("+44")));
    ASSERT_TRUE(CacheUtil::setUnit(UnitType::mm));
    ASSERT_TRUE(CacheUtil::setFirst());
    ASSERT_TRUE(CacheUtil::setUserData(UserBean{.id = QStringLiteral("7"), .name = QStringLiteral("Ada")}));
    // The second banner has no id. It must still come back, in second place.
    ASSERT_TRUE(CacheUtil::setHomeAds({BannerBean{.bannerId = QStringLiteral("b1"), .assets = QStringLiteral("a.png")},
                                       BannerBean{.assets = QStringLiteral("b.png")}}));
    ASSERT_TRUE(CachedLists::writeFontGroups({FontGroupBean{.locale = QStringLiteral("en_US")}}));
    ASSERT_TRUE(CachedLists::writeCourse(CourseBean{.link = QStringLiteral("https://help.example/course")}));
    ASSERT_TRUE(CachedLists::writeAllArea({AreaBean{.code = QStringLiteral("1")}}));
    ASSERT_TRUE(CachedLists::writeDeviceConfig({DeviceConfigBean{.name = QStringLiteral("K7"), .dpi = QStringLiteral("300")}}));
    // The child sits one level down, so the round trip has to write and read nested records too,
    // as with the specifications and icons below.
    ASSERT_TRUE(CachedLists::writeClassifications(
        {ClassificationBean{.id = QStringLiteral("1"), .children = {ClassificationBean{.id = QStringLiteral("1.1")}}}}));
    ASSERT_TRUE(CachedLists::writeTemplateShapes({ShapeBean{.code = QStringLiteral("RECT"), .specifications = {TemplateBean{.width = 40.0, .height = 30.0}}}}));
    ASSERT_TRUE(CachedLists::writeTemplateSymbols({IconBean{.id = QStringLiteral("s"), .icons = {IconBean{.id = QStringLiteral("s1")}}}}));
    ASSERT_TRUE(CachedLists::writeTemplateIcons({IconBean{.id = QStringLiteral("e")}}));
    ASSERT_TRUE(CacheUtil::setSceneFirstTemplates({TemplateBean{.title = QStringLiteral("scene")}}));

    // From here on the values have to come from what was stored, not from the objects written
    // above.
    restartStorage();

    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("token-2"));
    EXPECT_EQ(CacheUtil::getHost(), QStringLiteral("https://service.example"));
    EXPECT_EQ(CacheUtil::getLanguage(), QStringLiteral("zh_TW"));
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+44"));
    EXPECT_EQ(CacheUtil::getUnit(), UnitType::mm);
    EXPECT_FALSE(CacheUtil::getFirst());
    ASSERT_TRUE(CacheUtil::getUserData().has_value());
    EXPECT_EQ(CacheUtil::getUserData()->id, QStringLiteral("7"));
    // Only the name was set above. After the round trip the profile's nickname carries it as well.
    EXPECT_EQ(CacheUtil::getUserData()->profile.nickname, QStringLiteral("Ada"));
    const QList<BannerBean> banners = CacheUtil::getHomeAds();
    // ASSERT ends the test on a wrong size, before the indexing below could reach past the end of
    // the list.
    ASSERT_EQ(banners.size(), 2);
    EXPECT_EQ(banners[0].bannerId, QStringLiteral("b1")) << "the banner id survives the cache";
    EXPECT_EQ(banners[1].assets, QStringLiteral("b.png"));
    ASSERT_EQ(CachedLists::readFontGroups().size(), 1);
    EXPECT_EQ(CachedLists::readFontGroups()[0].locale, QStringLiteral("en_US"));
    EXPECT_EQ(CachedLists::readCourse()->link, QStringLiteral("https://help.example/course"));
    EXPECT_EQ(CachedLists::readAllArea().size(), 1);
    ASSERT_EQ(CachedLists::readDeviceConfig().size(), 1);
    EXPECT_EQ(CachedLists::readDeviceConfig()[0].dpi, QStringLiteral("300"));
    // The command was not set when the record was written, so TSPL is the field's default and has
    // to be there after the round trip.
    EXPECT_EQ(CachedLists::readDeviceConfig()[0].command, QStringLiteral("TSPL"));
    EXPECT_EQ(CachedLists::readClassifications()[0].children[0].id, QStringLiteral("1.1"));
    EXPECT_DOUBLE_EQ(CachedLists::readTemplateShapes()[0].specifications[0].width, 40.0);
    EXPECT_EQ(CachedLists::readTemplateSymbols()[0].icons[0].id, QStringLiteral("s1"));
    EXPECT_EQ(CachedLists::readTemplateIcons()[0].id, QStringLiteral("e"));
    EXPECT_EQ(CacheUtil::getSceneFirstTemplates()[0].title, QStringLiteral("scene"));
}

TEST_F(AppDataTest, SecondStoreIsErasedExactlyOncePerInstallation)
{
    // An earlier installation left lists in the second store but no preferences.
    LocalStorage::close();
    const QString support = supportFolder(home());
    QFile::remove(support + QStringLiteral("/preferences.json"));
    QFile earlier(support + QStringLiteral("/storage.json"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // The content is a well-formed list with one record, so the empty result below comes from
    // erasing and not from unreadable data.
    earlier.write(R"({"KEY_FONT_GROUPS":[{"locale":"old"}]})");
    earlier.close();

    openStorage();
    EXPECT_TRUE(CachedLists::readFontGroups().isEmpty());
    // The flag reads true at this point, yet the list written next survives the restart. True
    // therefore does not mean that another erase is due.
    EXPECT_TRUE(CacheUtil::getDeleteAllStorage());

    ASSERT_TRUE(CachedLists::writeFontGroups({FontGroupBean{.locale = QStringLiteral("new")}}));
    // This time preferences.json exists, so opening must leave the second store alone.
    restartStorage();
    ASSERT_EQ(CachedLists::readFontGroups().size(), 1);
    EXPECT_EQ(CachedLists::readFontGroups()[0].locale, QStringLiteral("new"));
}

TEST_F(AppDataTest, TemplateNameAdvancesOverAnInjectedDate)
{
    setToday(2026, 3, 5);
    // Nothing is stored yet, so the count starts at 01. The flag is left as it is, which is why
    // the next call moves on.
    EXPECT_EQ(CacheUtil::getTemplateName(), QStringLiteral("2026030501"));
    EXPECT_EQ(CacheUtil::getTemplateName(), QStringLiteral("2026030502")) << "the flag is absent, so true, on first use";
    // The step to 02 has cleared the flag, so asking again returns the same name.
    EXPECT_EQ(CacheUtil::getTemplateName(), QStringLiteral("2026030502"));
    CacheUtil::setNewTemplateName(true); // a template with the default title was saved
    // Setting the flag is good for one step: 02 becomes 03, and the call after it stays at 03.
    EXPECT_EQ(CacheUtil::getTemplateName(), QStringLiteral("2026030503"));
    EXPECT_EQ(CacheUtil::getTemplateName(), QStringLiteral("2026030503"));

    setToday(2026, 3, 6);
    // A new date starts again at 01, whatever number the day before had reached, and needs no flag
    // for it.
    EXPECT_EQ(CacheUtil::getTemplateName(), QStringLiteral("2026030601"));
    EXPECT_FALSE(CacheUtil::getNewTemplateName());

    // The number has two digits. After 99 it goes back to 01 and not on to 100, so a name can come
    // up twice on the same day.
    CacheUtil::setTemplateName(QStringLiteral("20260306-99"));
    CacheUtil::setNewTemplateName(true);
    EXPECT_EQ(CacheUtil::getTemplateName(), QStringLiteral("2026030601"));
}

// The remembered templates keep their background's name, not its bytes: the picture is stored once,
// with the last template.
TEST_F(AppDataTest, CustomTemplatesStayAtMostTwentyNewestFirstWithoutTheirPictures)
{
    // One more than the limit: the twenty-first write pushes out record 1, which leaves 21 at the
    // front and 2 at the back.
    for (int i = 1; i <= 21; ++i) {
        // Only the newest record has a picture. The front entry then shows that the name stays and
        // the bytes go, and the entry behind it shows how a record without any picture reads.
        const TemplateBean custom{.title = QString::number(i),
                                  .background = i == 21 ? QStringLiteral("/pictures/wood.png") : QString(),
                                  .backgroundData = i == 21 ? QByteArray("png") : QByteArray()};
        ASSERT_TRUE(CachedLists::writeCustomTemplate(custom));
    }
    const QList<TemplateBean> list = CachedLists::readCustomTemplate();
    ASSERT_EQ(list.size(), 20);
    EXPECT_EQ(list.front().title, QStringLiteral("21"));
    EXPECT_EQ(list.front().background, QStringLiteral("/pictures/wood.png"));
    EXPECT_EQ(list.front().backgroundDataString, QString()) << "stored as the empty text";
    EXPECT_TRUE(list.front().backgroundData.isEmpty());
    EXPECT_EQ(list[1].backgroundDataString, QString());
    EXPECT_TRUE(list[1].backgroundData.isEmpty());
    EXPECT_EQ(list.back().title, QStringLiteral("2"));
}

TEST_F(AppDataTest, LastCustomTemplateKeepsItsBackground)
{
    // The byte 0x89 is not valid UTF-8 on its own, so picture data stored as plain text would not
    // come back unchanged. The four bytes are 0x89, P, N and G.
    ASSERT_TRUE(CacheUtil::setTemplate(
        TemplateBean{.title = QStringLiteral("Shelf"), .width = 40.0, .height = 30.0, .backgroundData = QByteArray("\x89PNG", 4)}));
    const TemplateBean stored = CacheUtil::getTemplate();
    EXPECT_EQ(stored.title, QStringLiteral("Shelf"));
    EXPECT_DOUBLE_EQ(stored.width, 40.0);
    EXPECT_EQ(stored.backgroundData, QByteArray("\x89PNG", 4));
}

TEST_F(AppDataTest, TokenLivesInTheVaultAndNeverInAStoreFile)
{
    const QString token = QStringLiteral("eyJhbGciOiJIUzI1NiJ9.c2VjcmV0.T0K3N");
    bool stored = false;
    // The result is tested right after the call, so the callback has to run before setToken()
    // returns.
    SessionToken::setToken(token, [&stored] { stored = true; });
    ASSERT_TRUE(stored);
    EXPECT_EQ(vault->stored(), token);
    // These writes put content into the preferences and the second store, so the search below has
    // real files to go through.
    CacheUtil::setUserData(UserBean{.id = QStringLiteral("1")});
    CacheUtil::setLanguage(QStringLiteral("en_US"));
    CachedLists::writeFontGroups({FontGroupBean{.locale = QStringLiteral("en_US")}});
    EXPECT_FALSE(allStoredBytes().contains(token.toUtf8()));
    // The token is looked for in Base64 as well, since an encoded copy would pass the plain
    // search.
    EXPECT_FALSE(allStoredBytes().contains(token.toUtf8().toBase64()));

    restartStorage();
    EXPECT_EQ(SessionToken::getToken(), token);

    // Set before the restart, so that the new session meets the failure on its first read and has
    // no earlier value to fall back on.
    vault->unreadable = true; // the credential store cannot give the value back
    restartStorage();
    EXPECT_EQ(SessionToken::getToken(), QString()) << "reads as signed out";

    // Signing out has to remove the stored token even while the vault cannot give it back.
    SessionToken::signOut();
    EXPECT_FALSE(vault->stored().has_value());
}

TEST_F(AppDataTest, HostAcceptsHttpsOrLoopbackHttpAndAChangeSignsOut)
{
    const struct
    {
        const char *host;
        bool accepted;
    } rows[] = {
        {"https://service.example", true},
        {"https://service.example:8443/base", true},
        {"http://127.0.0.1:8080", true},
        {"http://localhost:5000", true},
        {"http://[::1]:5000", true},
        {"", true},
        {"http://service.example", false},
        {"http://10.0.0.1", false},
        {"ftp://service.example", false},
        {"file:///etc/passwd", false},
        {"service.example", false},
        {"https://user:pw@service.example", false},
        {"https://", false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(CacheUtil::isAcceptableHost(QString::fromLatin1(row.host)), row.accepted) << row.host;

    SessionToken::setToken(QStringLiteral("t"));
    // The address has to be checked before the sign-out; in the other order a refused host would
    // still cost the user the session.
    EXPECT_FALSE(changeServiceHost(QStringLiteral("http://service.example")));
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("t")) << "a refused address changes nothing";
    EXPECT_EQ(CacheUtil::getHost(), QString());

    ASSERT_TRUE(changeServiceHost(QStringLiteral("http://127.0.0.1:9")));
    EXPECT_EQ(SessionToken::getToken(), QString());
    SessionToken::setToken(QStringLiteral("t"));
    // The host is compared with the stored one, and only a real change signs out.
    ASSERT_TRUE(changeServiceHost(QStringLiteral("http://127.0.0.1:9")));
    EXPECT_EQ(SessionToken::getToken(), QStringLiteral("t")) << "the same address keeps the sign-in";

    // This write goes past the check in the setter, so getHost() has to judge the stored value
    // again when reading it.
    CacheHelper::setString("KEY_HOST", QStringLiteral("http://evil.example")); // edited by hand
    EXPECT_EQ(CacheUtil::getHost(), QString());
}

TEST_F(AppDataTest, UndecodableStoredValuesReadAsAbsent)
{
    CacheHelper::setString("KEY_USER_DATA", QStringLiteral("{not json"));
    EXPECT_FALSE(CacheUtil::getUserData().has_value());
    // Valid JSON but an array, not an object. The getter falls back to a fresh template, whose
    // width is 100.
    CacheHelper::setString("KEY_TEMPLATE", QStringLiteral("[1,2]"));
    EXPECT_EQ(CacheUtil::getTemplate().width, 100.0);
    // Of the three entries one is an object, one is not JSON and one is a bare number. Only the
    // object counts, so the size is 1.
    CacheHelper::setStringList("KEY_HOME_AD", {QStringLiteral(R"({"assets":"a"})"), QStringLiteral("oops"), QStringLiteral("3")});
    ASSERT_EQ(CacheUtil::getHomeAds().size(), 1);
    // The refused record stands first, so this also shows that reading goes on after a failure.
    CacheHelper::write("KEY_DEVICE_CONFIG", Json::array({Json{{"paper_type_list", Json::array({1})}}, Json{{"name", "kept"}}}));
    ASSERT_EQ(CachedLists::readDeviceConfig().size(), 1) << "a record its reader refuses costs only itself";
    EXPECT_EQ(CachedLists::readDeviceConfig()[0].name, QStringLiteral("kept"));
    // Here the outer shape is wrong: an object where a list belongs, and below it a list where a
    // single record belongs.
    CacheHelper::write("KEY_FONT_GROUPS", Json{{"not", "a list"}});
    EXPECT_TRUE(CachedLists::readFontGroups().isEmpty());
    CacheHelper::write("KEY_COURSE_MINE", Json::array());
    EXPECT_FALSE(CachedLists::readCourse().has_value());

    // A preferences file damaged on disk: every setting reads its default and writing works again.
    CacheUtil::setLanguage(QStringLiteral("zh_CN"));
    LocalStorage::close();
    const QString prefs = supportFolder(home()) + QStringLiteral("/preferences.json");
    QFile damaged(prefs);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text breaks off inside a value, as after an interrupted write. The partial "zh_" must
    // not show up as the language.
    damaged.write("{\"KEY_LANGUAGE\": \"zh_");
    damaged.close();
    openStorage();
    EXPECT_EQ(CacheUtil::getLanguage(), QString());
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+86"));
    ASSERT_TRUE(CacheUtil::setLanguage(QStringLiteral("en_US")));
    // The restart shows that the new preferences file is readable again, not just that the value
    // was held in memory.
    restartStorage();
    EXPECT_EQ(CacheUtil::getLanguage(), QStringLiteral("en_US"));
    EXPECT_TRUE(QFileInfo::exists(prefs + QStringLiteral(".unreadable"))) << "the damaged file is kept aside";
}

TEST_F(AppDataTest, StoredSettingsNestedTooDeeplyReadAsAbsent)
{
    // At this depth a reader that recurses once per level can run out of stack, so the test guards
    // against a crash as well as a wrong value.
    const QString deep = QString::fromStdString(deeplyNestedJson(100'000));
    CacheHelper::setString("KEY_USER_DATA", deep);
    EXPECT_FALSE(CacheUtil::getUserData().has_value());
    // The deep entry stands before the good one, and only the deep one may be lost.
    CacheHelper::setStringList("KEY_HOME_AD", {deep, QStringLiteral(R"({"assets":"a"})")});
    EXPECT_EQ(CacheUtil::getHomeAds().size(), 1);

    // The preferences file itself: set aside, every setting at its default, writing works again.
    CacheUtil::setLanguage(QStringLiteral("zh_CN"));
    LocalStorage::close();
    const QString prefs = supportFolder(home()) + QStringLiteral("/preferences.json");
    QFile hostile(prefs);
    ASSERT_TRUE(hostile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    hostile.write(QByteArray::fromStdString(deeplyNestedJson(20'000)));
    hostile.close();
    openStorage();
    // zh_CN was set just before closing, so an empty language shows that nothing of the earlier
    // session is carried over.
    EXPECT_EQ(CacheUtil::getLanguage(), QString());
    ASSERT_TRUE(CacheUtil::setLanguage(QStringLiteral("en_US")));
    restartStorage();
    EXPECT_EQ(CacheUtil::getLanguage(), QStringLiteral("en_US"));
    EXPECT_TRUE(QFileInfo::exists(prefs + QStringLiteral(".unreadable")));
}

TEST_F(AppDataTest, ClosedStorageGivesDefaultsAndRefusesWrites)
{
    LocalStorage::close();
    EXPECT_EQ(CacheUtil::getPhoneCountryCode(), QStringLiteral("+86"));
    // The refused write is reported as false and is not kept for later: after reopening, the
    // language is still empty.
    EXPECT_FALSE(CacheUtil::setLanguage(QStringLiteral("zh_CN")));
    EXPECT_TRUE(CachedLists::readFontGroups().isEmpty());
    openStorage();
    EXPECT_EQ(CacheUtil::getLanguage(), QString());
}
