// The service records: defaults, hostile values, the reading rules of each record and its writer.
#include "AppDataFixture.h"

#include "ChatBean.h"
#include "DeviceConfigBean.h"
#include "FontGroupBean.h"
#include "LocaleUtil.h"
#include "MenuBean.h"
#include "PrintBean.h"
#include "SiteBeans.h"
#include "TemplateListBeans.h"
#include "UserBean.h"
#include "VersionBean.h"

#include <QLocale>

namespace {

// {"k": value}, or {} for "missing".
Json with(const char *key, const char *value)
{
    // A key that is absent and a key that holds null are different inputs, and the tables below
    // have rows for both.
    Json object = Json::object();
    if (std::string_view(value) != "missing")
        object[key] = parse(value);
    return object;
}

} // namespace

TEST(RecordReadersTest, DeviceConfigKindsOfHostileValues)
{
    // Each value is tried under four keys of different kinds, one for each result column. The
    // defaults are neither zero nor false, so falling back can be told from reading zero: 20.0
    // gives the integer its default 15, while "abc" gives the boolean false and not its default
    // true.
    const struct
    {
        const char *value;
        const char *dpi;       // text, default "203"
        int density_max;       // integer, default 15
        double print_margin;   // real, default 3.0
        bool enable_compress;  // boolean, default true
    } rows[] = {
        {"20", "20", 20, 20.0, true},
        {"20.0", "20.0", 15, 20.0, true},
        {"\"20\"", "20", 20, 20.0, true},
        {"\"20.5\"", "20.5", 20, 20.5, true},
        {"\"abc\"", "abc", 15, 3.0, false},
        {"null", "203", 15, 3.0, true},
        {"missing", "203", 15, 3.0, true},
    };
    // Each check reads a record of its own holding one key, so no field can affect another.
    for (const auto &row : rows) {
        EXPECT_EQ(DeviceConfigBean::fromJson(with("dpi", row.value)).dpi, QLatin1String(row.dpi)) << row.value;
        EXPECT_EQ(DeviceConfigBean::fromJson(with("density_max", row.value)).density_max, row.density_max) << row.value;
        EXPECT_DOUBLE_EQ(DeviceConfigBean::fromJson(with("print_margin", row.value)).print_margin, row.print_margin) << row.value;
        EXPECT_EQ(DeviceConfigBean::fromJson(with("enable_compress", row.value)).enable_compress, row.enable_compress) << row.value;
    }
}

TEST(RecordReadersTest, DeviceConfigDefaultsAndWriterOrder)
{
    const DeviceConfigBean fresh;
    const DeviceConfigBean read = DeviceConfigBean::fromJson(Json::object());
    // Comparing the written forms covers each written field at once. A default changed in the
    // record but not in its reader, or the other way round, would show here.
    EXPECT_EQ(read.toJson(), fresh.toJson()) << "a new record and an empty object read alike";
    EXPECT_EQ(read.command, QStringLiteral("TSPL"));
    EXPECT_EQ(read.dpi, QStringLiteral("203"));
    EXPECT_TRUE(read.enable_enable);
    EXPECT_TRUE(read.enable_position);
    EXPECT_FALSE(read.enable_net);
    EXPECT_EQ(read.density_min, 1);
    EXPECT_EQ(read.speed_max, 12);
    EXPECT_EQ(read.esc_density_value, 1);
    EXPECT_EQ(read.print_speed_value, 6);
    EXPECT_EQ(read.print_density_value, 8);
    EXPECT_DOUBLE_EQ(read.print_margin, 3.0);
    // A number under a text key is taken over as its text, so 300 becomes "300".
    EXPECT_EQ(DeviceConfigBean::fromJson(parse(R"({"dpi":300,"print_margin":2})")).dpi, QStringLiteral("300"));
    EXPECT_DOUBLE_EQ(DeviceConfigBean::fromJson(parse(R"({"print_margin":2})")).print_margin, 2.0);

    const Json written = fresh.toJson();
    // A changed count stops the test here, before the iterator steps below, which need at least
    // thirteen keys.
    ASSERT_EQ(written.size(), 52u);
    EXPECT_EQ(written.begin().key(), "name");
    // Twelve steps from the first key lead to the thirteenth, so this pins the order in the middle
    // of the record as the other two checks pin its ends.
    EXPECT_EQ(std::next(written.begin(), 12).key(), "paperWidth");
    EXPECT_EQ((--written.end()).key(), "isSize4");
    // A real zero keeps its fraction when written. The difference matters to the readers, since 20
    // and 20.0 give different results under an integer key.
    EXPECT_EQ(jsontext::encode(written["print_offset_x"]), "0.0");

    const Json model = parse(R"({"name":"K7","properties":[{"property":"p","value":"v"}],"paper_type_list":["gap","black"]})");
    // Reading, writing and reading again shows that the writer's keys and kinds are the ones the
    // reader accepts.
    const DeviceConfigBean roundTrip = DeviceConfigBean::fromJson(DeviceConfigBean::fromJson(model).toJson());
    EXPECT_EQ(roundTrip.name, QStringLiteral("K7"));
    ASSERT_EQ(roundTrip.properties.size(), 1);
    EXPECT_EQ(roundTrip.properties[0].value, QStringLiteral("v"));
    EXPECT_EQ(roundTrip.paper_type_list, (QStringList{QStringLiteral("gap"), QStringLiteral("black")}));
}

TEST(RecordReadersTest, ListElementsOfTheWrongKindFailTheWholeReading)
{
    // In turn: a number among texts, a text where an object belongs, and a null. One such element
    // makes the whole record throw instead of being skipped.
    const char *const failing[] = {
        R"({"paper_type_list":["gap",1]})",
        R"({"properties":["p"]})",
        R"({"print_after_list":[null]})",
    };
    for (const char *text : failing)
        EXPECT_THROW(DeviceConfigBean::fromJson(parse(text)), BeanReadError) << text;
    // The bad element sits two levels down, so the error has to pass out through the readers of
    // both outer areas.
    EXPECT_THROW(AreaBean::fromJson(parse(R"({"children":[{"children":[3]}]})")), BeanReadError);
    EXPECT_THROW(TemplatePageBean::fromJson(parse(R"({"list":[{}, "x"]})")), BeanReadError);
    // The strict rule is for elements only. A text or an object in place of the list itself gives
    // an empty list and no error.
    EXPECT_NO_THROW(DeviceConfigBean::fromJson(parse(R"({"paper_type_list":"gap","properties":{}})")))
        << "a list key holding no list reads as empty";
}

TEST(RecordReadersTest, VersionDropsEveryLetterV)
{
    const struct
    {
        const char *version;
        // The letter goes wherever it stands, in either case, and not just at the front: "1.v2"
        // reads as 1.2. The number 12 is read as text, and null as an empty text.
        const char *read;
    } rows[] = {{"\"v1.2.3\"", "1.2.3"}, {"\"V1.2.3\"", "1.2.3"}, {"\"1.2.3\"", "1.2.3"}, {"\"1.v2\"", "1.2"}, {"12", "12"}, {"null", ""}};
    for (const auto &row : rows)
        EXPECT_EQ(VersionBean::fromJson(with("version", row.version)).version, QLatin1String(row.read)) << row.version;
    EXPECT_TRUE(VersionBean::fromJson(parse(R"({"tip_frequency":"DAYS"})")).tip_days());
    // The comparison minds the case, so "days" does not count as DAYS.
    EXPECT_FALSE(VersionBean::fromJson(parse(R"({"tip_frequency":"days"})")).tip_days());
    EXPECT_EQ(VersionBean().version, QString());
}

TEST(RecordReadersTest, DictionaryEntriesReplaceTheBuiltInAddresses)
{
    // A new record supplies the built-in addresses to compare with, so the test need not repeat
    // them.
    const DictBean fresh;
    // Names are matched without regard to case. The first two entries therefore set the same
    // address, and the second one replaces the first.
    const DictBean dict = DictBean::fromJson(parse(R"({"code":"urlconfig","values":[
        {"name":"DRIVER_DOWNLOAD_URL","value":"https://d.example/1"},
        {"name":"driver_download_url","value":"https://d.example/2"},
        {"name":"company_url","value":""},
        {"name":"Company_Url_Zh_Cn","value":"https://c.example/cn"},
        {"name":"other","value":"https://o.example"}]})"));
    EXPECT_EQ(dict.code, QStringLiteral("urlconfig"));
    // The list keeps all five entries, including the empty one and the one whose name matches no
    // address.
    EXPECT_EQ(dict.values.size(), 5);
    EXPECT_EQ(dict.driverDownloadUrl, QStringLiteral("https://d.example/2")) << "later entries win";
    EXPECT_EQ(dict.driverDownloadUrlZhCn, fresh.driverDownloadUrlZhCn);
    EXPECT_EQ(dict.companyUrl, fresh.companyUrl) << "an empty value keeps the default";
    EXPECT_EQ(dict.companyUrlZhCn, QStringLiteral("https://c.example/cn"));
    // If the built-in address were empty, the check that an empty value keeps the default would
    // pass either way.
    EXPECT_FALSE(fresh.companyUrl.isEmpty());
}

TEST_F(AppDataTest, UserProfileNicknameGenderAndArea)
{
    // The profile has no nickname, so the user's name fills it, and the numeric id is read as
    // text. The null gender becomes UNKNOWN, whereas a record that was never read has an empty
    // gender.
    const UserBean user = UserBean::fromJson(parse(R"({"id":7,"name":"Ada","profile":{"gender":null}})"));
    EXPECT_EQ(user.id, QStringLiteral("7"));
    EXPECT_EQ(user.profile.nickname, QStringLiteral("Ada"));
    EXPECT_EQ(user.profile.gender, QStringLiteral("UNKNOWN"));
    EXPECT_EQ(user.profile.gender_name(), QStringLiteral("[mine_gender_secret]"));
    EXPECT_EQ(UserBean::fromJson(user.toJson()).profile.nickname, QStringLiteral("Ada"));
    EXPECT_EQ(UserBean().profile.gender, QString()) << "a new record has no gender";
    EXPECT_EQ(UserBean::fromJson(parse(R"({"profile":{"gender":"FEMALE"}})")).profile.gender_name(),
              QStringLiteral("[mine_gender_female]"));

    const Json written = user.toJson();
    EXPECT_EQ(written.size(), 8u);
    EXPECT_EQ((--written.end()).key(), "access");
    EXPECT_EQ(written["profile"].size(), 13u);
    // The flag is read from several kinds of value but written as a boolean.
    EXPECT_TRUE(written["profile"]["new_user_flag"].is_boolean());

    // The text "1", the whole number 1 and true switch the flag on. The real 1.0 does not, in line
    // with how a real reads elsewhere as a boolean.
    const struct
    {
        const char *flag;
        bool read;
    } flags[] = {{"\"1\"", true}, {"\"yes\"", false}, {"1", true}, {"true", true}, {"1.0", false}};
    for (const auto &row : flags)
        EXPECT_EQ(UserProfileBean::fromJson(with("new_user_flag", row.flag)).new_user_flag, row.read) << row.flag;

    // Three levels, country, province and city, with the city's English name left empty to bring
    // out the fallback to the Chinese one.
    const QList<AreaBean> tree = {AreaBean::fromJson(parse(R"({"code":"CN","zh_cn":"中国","en_us":"China","children":[
        {"code":"GD","zh_cn":"广东","en_us":"Guangdong","children":[{"code":"SZ","zh_cn":"深圳","en_us":""}]}]})"))};
    UserProfileBean profile = UserProfileBean::fromJson(
        parse(R"({"country_code":"CN","province_code":"GD","city_code":"SZ","full_area_name":"stored"})"));
    EXPECT_EQ(profile.area_name(tree), QStringLiteral("China Guangdong 深圳")) << "no English name: the Chinese one";
    EXPECT_EQ(profile.area_name({}), QStringLiteral("stored")) << "area tree not loaded";
    // An unknown province ends the walk down the tree. The name stops at the country, although the
    // profile still has its city code.
    profile.province_code = QStringLiteral("XX");
    EXPECT_EQ(profile.area_name(tree), QStringLiteral("China"));
    // When not even the country is found there is nothing to join, so the stored full name is
    // used, just as with an empty tree.
    profile.country_code = QStringLiteral("US");
    EXPECT_EQ(profile.area_name(tree), QStringLiteral("stored"));
    // The names above are expected in English, so the language is switched only after them.
    LocaleUtil::updateLocal(QLocale(QLocale::Chinese, QLocale::China));
    EXPECT_EQ(tree[0].title(), QStringLiteral("中国"));
    EXPECT_EQ(PhoneCountryBean::fromJson(parse(R"({"zh_cn":"中国","en_us":"China"})")).title(), QStringLiteral("中国"));
}

TEST(RecordReadersTest, SignInReplyAndBoundAccounts)
{
    const LoginBean login = LoginBean::fromJson(parse(R"({"token":"t","user":{"name":"Bo"},"access":{"backend":[{"path":"/p"}]}})"));
    EXPECT_EQ(login.token, QStringLiteral("t"));
    // The user inside a sign-in reply is read by the same rule: without a nickname the name takes
    // its place.
    EXPECT_EQ(login.user.profile.nickname, QStringLiteral("Bo"));
    ASSERT_EQ(login.access.backend.size(), 1);
    EXPECT_EQ(login.access.backend[0].path, QStringLiteral("/p"));
    // The text "true" counts as a boolean here, and the nickname of a bound account ends up in its
    // name.
    const UserSetBean settings = UserSetBean::fromJson(parse(R"({"has_password":"true","qq":{"nickname":"q"},"google":7})"));
    EXPECT_TRUE(settings.has_password);
    EXPECT_EQ(settings.qq.name, QStringLiteral("q"));
    EXPECT_EQ(settings.google.name, QString()) << "not an object: an empty entry";
}

TEST(RecordReadersTest, BannerIdSurvivesTheCache)
{
    // The reader has to take two spellings of the id: bannerId in this text, and banner_id in the
    // form that toJson writes.
    const BannerBean banner = BannerBean::fromJson(parse(R"({"id":"1","bannerId":"b7","assets":"a.png","seq":"3"})"));
    EXPECT_EQ(banner.bannerId, QStringLiteral("b7"));
    EXPECT_EQ(banner.seq, 3);
    const Json cached = banner.toJson();
    EXPECT_EQ(cached["banner_id"], "b7");
    EXPECT_FALSE(cached.contains("bannerId"));
    const BannerBean back = BannerBean::fromJson(cached);
    EXPECT_EQ(back.bannerId, QStringLiteral("b7"));
    // Writing what was read back gives the same text, so the record does not change however often
    // it passes through the cache.
    EXPECT_EQ(back.toJson(), cached);
}

TEST(RecordReadersTest, FontGroupsRoundTripTheirFontsAndSkipBadEntries)
{
    // The link has an escaped space and a query. The file name must come out as Noto Sans.ttf,
    // with the escape decoded and the query dropped.
    const Json font = parse(R"({"link":"https://cdn.example/fonts/Noto%20Sans.ttf?v=2","id":"noto","name":"Noto"})");
    // The 7 and the "x" are skipped and the good font is kept, unlike the lists above, where one
    // bad element fails the whole record.
    const FontGroupBean group = FontGroupBean::fromJson(Json{{"locale", "en_US"}, {"fonts", Json::array({font, 7, "x"})}});
    ASSERT_EQ(group.fonts.size(), 1);
    EXPECT_EQ(group.fonts[0]->id(), QStringLiteral("noto"));
    EXPECT_EQ(group.fonts[0]->fileName(), QStringLiteral("Noto Sans.ttf"));

    const FontGroupBean back = FontGroupBean::fromJson(group.toJson());
    EXPECT_EQ(back.locale, QStringLiteral("en_US"));
    ASSERT_EQ(back.fonts.size(), 1);
    // The fonts are held through pointers, so comparing the elements themselves would compare
    // addresses. Their written forms show whether the contents agree.
    EXPECT_EQ(back.fonts[0]->toJson(), group.fonts[0]->toJson());
}

TEST(RecordReadersTest, ClassificationCopyIsDeep)
{
    const ClassificationBean tree = ClassificationBean::fromJson(
        parse(R"({"id":"1","is_industry":"1","seq":2,"children":[{"id":"1.1","children":[{"id":"1.1.1"}]}]})"));
    // The copy is changed at the second and the third level, because a copy that shared its
    // children would look right at the top and still alter the original below.
    ClassificationBean copy = tree.copyNew();
    copy.children[0].children[0].name = QStringLiteral("changed");
    copy.children[0].id = QStringLiteral("x");
    EXPECT_EQ(tree.children[0].id, QStringLiteral("1.1"));
    EXPECT_EQ(tree.children[0].children[0].name, QString());
    EXPECT_EQ(copy.is_industry, 1);
    EXPECT_EQ(tree.toJson().size(), 12u);
    // This form compiles only while the record is an aggregate that declares id before seq. Adding
    // a constructor or swapping the two fields breaks it.
    const ClassificationBean named{.id = QStringLiteral("9"), .seq = 4};
    EXPECT_TRUE(named.children.isEmpty());
}

TEST(RecordReadersTest, TemplatePagesAndShapesCarryNoLocalState)
{
    // The entry carries keys named like the fields for local state. The reader must leave those
    // fields at their defaults, so that a reply cannot choose which local file an entry points to.
    const TemplatePageBean page = TemplatePageBean::fromJson(parse(R"({"page":"2","total_row":17,"list":[
        {"id":"c1","db_id":"5","db_filePath":"/etc/passwd","db_local":1,"printRecord":true,"localFileError":true}]})"));
    // The page number arrives as the text "2" and is still read as an integer.
    EXPECT_EQ(page.page, 2);
    EXPECT_EQ(page.total_row, 17);
    ASSERT_EQ(page.list.size(), 1);
    const TemplateBean &entry = page.list[0];
    EXPECT_EQ(entry.id, QStringLiteral("c1"));
    EXPECT_EQ(entry.db_id, QString());
    EXPECT_EQ(entry.db_filePath, QString());
    EXPECT_EQ(entry.db_local, 0);
    EXPECT_FALSE(entry.printRecord);
    EXPECT_FALSE(entry.localFileError);
    EXPECT_TRUE(TemplatePageBean::fromJson(parse(R"({"page":3})")).list.isEmpty());

    // The sizes inside a shape follow the same rule: db_id is ignored while width is read.
    const ShapeBean shape = ShapeBean::fromJson(parse(R"({"code":"RECT","specifications":[{"db_id":"1","width":40,"height":30}]})"));
    ASSERT_EQ(shape.specifications.size(), 1);
    EXPECT_EQ(shape.specifications[0].db_id, QString());
    EXPECT_DOUBLE_EQ(shape.specifications[0].width, 40.0);
}

TEST(RecordReadersTest, ChatMessages)
{
    const ChatPageBean page = ChatPageBean::fromJson(parse(R"({"list":[{"id":"m1","ctime":"2026-03-05 10:20:30",
        "sender_id":"","artifacts":[{"link":"a.png"},{"name":"no link"}],"chats":[{"id":"r1","sender_id":"u1"}]}]})"));
    ASSERT_EQ(page.list.size(), 1);
    const ChatBean &message = page.list[0];
    // The day is the date part of ctime, the text before the space.
    EXPECT_EQ(message.day, QStringLiteral("2026-03-05"));
    // Each artifact gives one image, in order. One without a link leaves an empty text in its
    // place, so images and artifacts keep the same positions.
    EXPECT_EQ(message.images, (QStringList{QStringLiteral("a.png"), QString()}));
    EXPECT_EQ(message.chat_count.unread, 0);
    // Both ids are empty and so equal, yet the message must not count as one's own.
    EXPECT_FALSE(message.isMe(QString())) << "an empty sender is nobody";
    ASSERT_EQ(message.chats.size(), 1);
    EXPECT_TRUE(message.chats[0].isMe(QStringLiteral("u1")));
    // A reply without ctime has an empty day, but a ctime that holds something other than a date
    // makes the whole page throw, as the next check shows.
    EXPECT_EQ(message.chats[0].day, QString());
    EXPECT_THROW(ChatPageBean::fromJson(parse(R"({"list":[{"ctime":"yesterday"}]})")), BeanReadError);

    // The message is a const reference into the page, so the reply fields are filled in on a copy.
    ChatBean reply = message;
    reply.replyText = QStringLiteral("thanks");
    reply.replyImages.append(QByteArray("png"));
    reply.resetReplayContent();
    EXPECT_EQ(reply.replyText, QString());
    EXPECT_TRUE(reply.replyImages.isEmpty());
}

TEST_F(AppDataTest, MenusAndSerialPages)
{
    const QList<MenuBean> languages = MenuBean::languageMenu();
    // The count is checked with ASSERT because the lines below index into the list.
    ASSERT_EQ(languages.size(), 3);
    EXPECT_EQ(languages[1].caption, QStringLiteral("中文（繁體）"));
    EXPECT_EQ(languages[2].value, QStringLiteral("en_US"));
    EXPECT_EQ(MenuBean::genderMenu()[2].caption, QStringLiteral("[mine_gender_secret]"));
    EXPECT_EQ(MenuBean::templateShapeMenu()[2].value, QStringLiteral("3"));
    const QList<MenuBean> kinds = MenuBean::feedbackKindMenu();
    ASSERT_EQ(kinds.size(), 4);
    EXPECT_EQ(kinds[1].icon, QStringLiteral("feedback_bug"));
    // This caption is the bare key, while the gender menu's caption above comes in brackets.
    EXPECT_EQ(kinds[1].caption, QStringLiteral("hint_found_bugs"));

    const QList<PrintBean> pages = PrintBean::serialPages();
    // Indexes start at 1, so 200 pages run from 1 to 200 and the last index equals the count.
    ASSERT_EQ(pages.size(), 200);
    EXPECT_EQ(pages.first().index, 1);
    EXPECT_EQ(pages.last().index, 200);
    EXPECT_TRUE(pages.last().cover.isEmpty());
    EXPECT_FALSE(pages.last().retried);
}
