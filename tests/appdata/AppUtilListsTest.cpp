// The remote lists against the fake service: the service down, answering an empty list and
// answering a full list, with the content, the fresh flag and the cache after each; the
// classification tree; the web addresses, the tutorial link and the start-up loads.
#include "NetServiceFixture.h"

#include "CacheUtil.h"
#include "AppUtil.h"
#include "CachedLists.h"
#include "FakeEndpoints.h"
#include "RemoteListLoader.h"
#include "ServiceApi.h"
#include "SignInEnd.h"

#include <QFile>

namespace {

using Ids = QStringList;

// The key field is given as a pointer to member, so one template serves every record type with a
// text field. Order and duplicates are kept, so comparing two results also checks the order of the
// records.
template<class T>
Ids idsOf(const QList<T> &records, QString T::*key)
{
    Ids ids;
    for (const T &record : records)
        ids.append(record.*key);
    return ids;
}

Ids fontGroupIds(const QList<FontGroupBean> &groups)
{
    Ids ids;
    for (const FontGroupBean &group : groups)
        ids.append(group.locale);
    return ids;
}

// The identifying texts of the asset copy, read straight from the resource.
Ids assetIds(const QString &asset, const char *key)
{
    // Decodes the resource here instead of asking AppUtil, so the expected ids do not come from
    // the code under test. A text that is not a JSON array gives an empty list, which the
    // cache-first test rejects before it compares.
    QFile file(QStringLiteral(":/assets/beans/") + asset);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << asset.toStdString();
    const std::optional<Json> json = jsontext::decode(QString::fromUtf8(file.readAll()));
    Ids ids;
    if (json && json->is_array()) {
        for (const Json &element : *json)
            ids.append(jsontext::toQString(element.at(key)));
    }
    return ids;
}

// One row carries all that the shared cache-first sequence needs for a list. The accessors are
// stored as functions because each list has its own static ones: current reads what AppUtil holds
// in memory, cached reads what was written to the cache.
struct ListCase
{
    const char *name;
    QString path;
    std::function<void(AppUtil::Done)> load;
    std::function<Ids()> current;
    std::function<Ids()> cached;
    // Empty for a list without a fresh flag. The flag checks then compare nothing with nothing and
    // pass, so one sequence fits both kinds.
    std::optional<RemoteList> fresh;
    QString asset;
    // The identifying JSON field, used to read both the asset copy and the records in full.
    const char *key;
    Json full; // two records the service answers with
    QString type; // the "type" query value, when the list has one
};

// The records hold the identifying field and nothing else, so they also show that the other fields
// may be absent. For example ("id", "fr", "it") gives [{"id": "fr"}, {"id": "it"}].
Json twoRecords(const char *key, const char *first, const char *second)
{
    return Json::array({Json{{key, first}}, Json{{key, second}}});
}

// Expression icons and symbols share one path and differ only in the type query value, so a reply
// scripted for that path answers both. This works here because the lists are loaded one after
// another. In a new row the path, asset, accessors and key must all belong to the same list.
QList<ListCase> listCases()
{
    return {
        {"font groups", QStringLiteral("/api/v1/font/group"), [](auto done) { AppUtil::loadFontGroups(nullptr, done); },
         [] { return fontGroupIds(AppUtil::font_groups()); }, [] { return fontGroupIds(CachedLists::readFontGroups()); },
         RemoteList::fontGroups, QStringLiteral("font_groups.json"), "locale", twoRecords("locale", "ru_RU", "en_US"), {}},
        {"label shapes", QStringLiteral("/api/v1/specification/shapes"), [](auto done) { AppUtil::loadShapes(nullptr, done); },
         [] { return idsOf(AppUtil::template_shapes(), &ShapeBean::code); },
         [] { return idsOf(CachedLists::readTemplateShapes(), &ShapeBean::code); }, RemoteList::shapes,
         QStringLiteral("template_shapes.json"), "code", twoRecords("code", "ROUNDED", "CIRCLE"), {}},
        {"printer models", QStringLiteral("/api/v1/device/structure"), [](auto done) { AppUtil::loadDeviceConfig(nullptr, done); },
         [] { return idsOf(AppUtil::printer_config(), &DeviceConfigBean::name); },
         [] { return idsOf(CachedLists::readDeviceConfig(), &DeviceConfigBean::name); }, std::nullopt,
         QStringLiteral("device_config.json"), "name", twoRecords("name", "P-1", "P-2"), {}},
        {"telephone regions", QStringLiteral("/api/v1/areas/countries"), [](auto done) { AppUtil::loadAllPhoneCountry(nullptr, done); },
         [] { return idsOf(AppUtil::all_phone_country(), &PhoneCountryBean::id); },
         [] { return idsOf(CachedLists::readAllPhoneCountry(), &PhoneCountryBean::id); }, std::nullopt,
         QStringLiteral("phone_country.json"), "id", twoRecords("id", "fr", "it"), {}},
        {"areas", QStringLiteral("/api/v1/areas/list"), [](auto done) { AppUtil::loadAllArea(nullptr, done); },
         [] { return idsOf(AppUtil::all_area(), &AreaBean::id); }, [] { return idsOf(CachedLists::readAllArea(), &AreaBean::id); },
         RemoteList::areas, QStringLiteral("area.json"), "id", twoRecords("id", "area-fr", "area-it"), {}},
        {"expression icons", QStringLiteral("/api/v1/icon/gather"), [](auto done) { AppUtil::loadIcons(nullptr, done); },
         [] { return idsOf(AppUtil::template_icons(), &IconBean::id); },
         [] { return idsOf(CachedLists::readTemplateIcons(), &IconBean::id); }, RemoteList::icons,
         QStringLiteral("template_icons.json"), "id", twoRecords("id", "e-1", "e-2"), QStringLiteral("EXPRESSION")},
        {"symbols", QStringLiteral("/api/v1/icon/gather"), [](auto done) { AppUtil::loadSymbols(nullptr, done); },
         [] { return idsOf(AppUtil::template_symbols(), &IconBean::id); },
         [] { return idsOf(CachedLists::readTemplateSymbols(), &IconBean::id); }, RemoteList::symbols,
         QStringLiteral("template_symbols.json"), "id", twoRecords("id", "s-1", "s-2"), QStringLiteral("SYMBOL")},
    };
}

// AppUtil keeps its lists in static state that outlives a test, so it is cleared on both sides of
// each one. The helpers turn its callback loads into calls that return when the load has ended.
class AppUtilListsTest : public NetServiceTest
{
protected:
    void SetUp() override
    {
        NetServiceTest::SetUp();
        // Scripts the usual endpoints once the base has started the service. A test then replaces
        // only the replies it cares about.
        scriptServiceEndpoints(service);
        AppUtil::clear();
    }
    void TearDown() override
    {
        // Cleared while the base fixture's storage and service still exist.
        AppUtil::clear();
        NetServiceTest::TearDown();
    }

    // The tutorial link that loadCourse kept.
    static QString loadCourse()
    {
        // An optional tells a callback that never ran from one that delivered an empty link. If
        // the wait runs out, the expectation fails and an empty bean's link is returned.
        std::optional<CourseBean> kept;
        AppUtil::loadCourse(nullptr, [&kept](CourseBean course) { kept = course; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return kept.has_value(); }, 10000));
        return kept.value_or(CourseBean()).link;
    }

    void run(const std::function<void(AppUtil::Done)> &load)
    {
        bool finished = false;
        // The flag may already be set when the load returns, in which case the wait ends at once.
        // Otherwise the event loop runs for up to ten seconds.
        load([&finished] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, 10000));
    }

    // Nothing listens on port 1 of the loopback: every request fails to connect.
    void serviceDown() { ASSERT_TRUE(changeServiceHost(QStringLiteral("http://127.0.0.1:1"))); }
    void serviceUp() { ASSERT_TRUE(changeServiceHost(service.baseUrl())); }
};

} // namespace

// Five loads run in a fixed order for each list, and each step builds on the state left by the one
// before: down with no cache, empty answer, full answer, empty answer again, down with a cache.
// Moving a step changes what the later ones prove.
TEST_F(AppUtilListsTest, CacheFirstListsNeverLoseContentToAFailureOrAnEmptyAnswer)
{
    for (const ListCase &list : listCases()) {
        SCOPED_TRACE(list.name);
        // Reads the flag at the moment of the call, so the same lambda serves after every load.
        // For a list without a flag it gives no value, as do the two expected values below.
        const auto fresh = [&list] { return list.fresh ? std::optional<bool>(AppUtil::isFresh(*list.fresh)) : std::nullopt; };
        const std::optional<bool> notFresh = list.fresh ? std::optional<bool>(false) : std::nullopt;
        const std::optional<bool> isFresh = list.fresh ? std::optional<bool>(true) : std::nullopt;

        serviceDown();
        run(list.load);
        const Ids asset = assetIds(list.asset, list.key);
        // Two empty lists would compare equal below, so an asset that could not be read stops the
        // test here.
        ASSERT_FALSE(asset.isEmpty());
        EXPECT_EQ(list.current(), asset) << "down, nothing cached: the asset copy";
        EXPECT_EQ(fresh(), notFresh);
        EXPECT_TRUE(list.cached().isEmpty());

        serviceUp();
        // The request succeeds here, but an empty list is treated like a failure: it replaces
        // neither the content nor the cache, and the flag stays down.
        service.reply(QStringLiteral("GET"), list.path, FakeReply::envelope(Json::array()));
        run(list.load);
        EXPECT_EQ(list.current(), asset) << "an empty answer changes nothing";
        EXPECT_EQ(fresh(), notFresh);
        EXPECT_TRUE(list.cached().isEmpty()) << "an empty answer is not cached";

        // Forgets the earlier requests, so the count of one below covers this load alone.
        service.clearRequests();
        service.reply(QStringLiteral("GET"), list.path, FakeReply::envelope(list.full));
        run(list.load);
        // Taken from the scripted reply itself, in its order. For the telephone regions that is
        // "fr", then "it".
        const Ids full = {jsontext::toQString(list.full[0].at(list.key)), jsontext::toQString(list.full[1].at(list.key))};
        EXPECT_EQ(list.current(), full);
        EXPECT_EQ(fresh(), isFresh);
        EXPECT_EQ(list.cached(), full);
        ASSERT_EQ(service.requests().size(), 1);
        // Most lists must send no query at all, while expression icons send exactly
        // type=EXPRESSION and symbols type=SYMBOL. The whole query is compared, so an extra
        // parameter fails too.
        const auto expectedQuery = list.type.isEmpty() ? QList<QPair<QString, QString>>()
                                                       : QList<QPair<QString, QString>>{{QStringLiteral("type"), list.type}};
        EXPECT_EQ(service.requests().first().query, expectedQuery);

        // Now there is a cache, so the fallback is the two cached records and no longer the asset
        // copy. The flag drops although the content is unchanged: it tells whether the last load
        // brought a usable answer, not whether there is content.
        service.reply(QStringLiteral("GET"), list.path, FakeReply::envelope(Json::array()));
        run(list.load);
        EXPECT_EQ(list.current(), full) << "after a good load an empty answer leaves the cached list";
        EXPECT_EQ(fresh(), notFresh);
        EXPECT_EQ(list.cached(), full);

        serviceDown();
        run(list.load);
        EXPECT_EQ(list.current(), full) << "down: the cached list";
        EXPECT_EQ(fresh(), notFresh);
        EXPECT_EQ(list.cached(), full);
        serviceUp();
    }
}

// Covers the last resort, when the request fails and there is neither a cache nor an asset to fall
// back on. The list is then left alone or emptied, as its keepPrevious setting says.
TEST_F(AppUtilListsTest, WithoutCacheOrAssetOnlyTheListsThatKeepTheirContentKeepIt)
{
    serviceDown();
    for (const bool keepPrevious : {true, false}) {
        SCOPED_TRACE(keepPrevious);
        PhoneCountryBean region;
        region.id = QStringLiteral("kept");
        // The list starts with one record, since losing the content could not be seen on an empty
        // one.
        QList<PhoneCountryBean> current{region};
        // Built by hand to cut off both fallbacks: the cache reader always returns an empty list,
        // and the asset name does not exist. Only keepPrevious differs between the two passes.
        const remotelist::CachedList<PhoneCountryBean> list{
            &current, nullptr, [] { return QList<PhoneCountryBean>(); }, [](const QList<PhoneCountryBean> &) { return true; },
            QStringLiteral("no_such_copy.json"), keepPrevious};
        run([&list](auto done) { remotelist::loadCacheFirst<PhoneCountryBean>(ServiceApi::areaCountries(), list, done); });
        // With keepPrevious the result is "kept", without it the list is empty.
        EXPECT_EQ(idsOf(current, &PhoneCountryBean::id), keepPrevious ? Ids{QStringLiteral("kept")} : Ids());
    }
}

// The names are a second list derived from the printer models, so it must be rebuilt after each
// load, whether the records came from the asset or from the service.
TEST_F(AppUtilListsTest, PrinterModelNamesFollowTheList)
{
    serviceDown();
    run([](auto done) { AppUtil::loadDeviceConfig(nullptr, done); });
    EXPECT_EQ(AppUtil::printer_config_names(), assetIds(QStringLiteral("device_config.json"), "name"));

    serviceUp();
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/device/structure"),
                  FakeReply::envelope(Json::array({{{"name", "Z-9"}, {"dpi", "300"}}, {{"name", "A-1"}}})));
    run([](auto done) { AppUtil::loadDeviceConfig(nullptr, done); });
    EXPECT_EQ(AppUtil::printer_config_names(), (Ids{QStringLiteral("Z-9"), QStringLiteral("A-1")})) << "in list order";
    EXPECT_EQ(AppUtil::printer_config().first().dpi, QStringLiteral("300"));
}

// A first good load fills memory and cache, so the second has something to damage.
TEST_F(AppUtilListsTest, AListWithAnUnreadableRecordKeepsWhatWasThere)
{
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/font/group"), FakeReply::envelope(twoRecords("locale", "zh_CN", "en_US")));
    run([](auto done) { AppUtil::loadFontGroups(nullptr, done); });
    // The number 7 is no record, and it spoils the whole answer: the readable "x" before it is not
    // taken over either.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/font/group"), FakeReply::envelope(Json::array({Json{{"locale", "x"}}, 7})));
    run([](auto done) { AppUtil::loadFontGroups(nullptr, done); });
    EXPECT_EQ(fontGroupIds(AppUtil::font_groups()), (Ids{QStringLiteral("zh_CN"), QStringLiteral("en_US")}));
    EXPECT_EQ(fontGroupIds(CachedLists::readFontGroups()), (Ids{QStringLiteral("zh_CN"), QStringLiteral("en_US")}));
    // The rejected answer counts as a failed load, so the flag raised by the first load is down
    // again.
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::fontGroups));
}

// Both functions are called on a tree built here, with no request, so the rules can be read off
// the ids.
TEST_F(AppUtilListsTest, IndustriesWalkTwoLevelsAndTheFirstSceneIsTheFirstChild)
{
    const Json tree = Json::parse(R"([
        {"id": "A", "is_industry": 1, "children": [
            {"id": "A1", "is_industry": 1, "children": [{"id": "A1a", "is_industry": 1}]},
            {"id": "A2", "is_industry": 0}]},
        {"id": "B", "is_industry": 0, "children": [{"id": "B1", "is_industry": 1}]},
        {"id": "C", "is_industry": 1}])");
    QList<ClassificationBean> classifications;
    for (const Json &node : tree)
        classifications.append(ClassificationBean::fromJson(node));

    // A and A1 are industries, A2 is not, and A1a lies on the third level. B is no industry
    // itself, yet its child B1 is still found. C has no children and counts by itself. The order
    // is parent first, then its children.
    EXPECT_EQ(idsOf(AppUtil::industriesOf(classifications), &ClassificationBean::id),
              (Ids{QStringLiteral("A"), QStringLiteral("A1"), QStringLiteral("B1"), QStringLiteral("C")}))
        << "the third level is not walked";
    // The whole tree gives A1, the first child of its first node. mid(2) leaves only C, which has
    // no children and so stands for itself. An empty tree gives no value.
    const struct
    {
        QList<ClassificationBean> tree;
        std::optional<QString> first;
    } scenes[] = {
        {classifications, QStringLiteral("A1")},
        {classifications.mid(2), QStringLiteral("C")},
        {{}, std::nullopt},
    };
    for (const auto &row : scenes)
        EXPECT_EQ(AppUtil::firstSceneId(row.tree), row.first);
}

// A load of the tree also renews two things derived from it, the industry list and the stored
// first scene, so all three are checked after each load.
TEST_F(AppUtilListsTest, ClassificationsAskTheServiceFirst)
{
    const QString path = QStringLiteral("/api/v1/classification/structures");
    const auto load = [](auto done) { AppUtil::loadClassifications(nullptr, done); };

    serviceDown();
    run(load);
    EXPECT_EQ(idsOf(AppUtil::classification_structures(), &ClassificationBean::id),
              assetIds(QStringLiteral("classification_structures.json"), "id"));
    EXPECT_EQ(idsOf(AppUtil::all_industry(), &ClassificationBean::id),
              (Ids{QStringLiteral("scene-retail"), QStringLiteral("scene-retail-food"), QStringLiteral("scene-logistics")}));
    // This id is not in the industry list above, so the first scene does not have to be an
    // industry.
    EXPECT_EQ(CacheUtil::getSceneFirst(), QStringLiteral("scene-retail-price"));
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::classifications));
    EXPECT_TRUE(CachedLists::readClassifications().isEmpty());

    serviceUp();
    // T and T1 leave out is_industry, which counts as no, so S is the only industry. S also has no
    // children, which exercises the rule that such a node is its own first scene.
    service.reply(QStringLiteral("GET"), path,
                  FakeReply::envelope(Json::parse(R"([{"id": "S", "is_industry": 1}, {"id": "T", "children": [{"id": "T1"}]}])")));
    run(load);
    EXPECT_EQ(idsOf(AppUtil::classification_structures(), &ClassificationBean::id), (Ids{QStringLiteral("S"), QStringLiteral("T")}));
    EXPECT_EQ(idsOf(AppUtil::all_industry(), &ClassificationBean::id), Ids{QStringLiteral("S")});
    EXPECT_EQ(CacheUtil::getSceneFirst(), QStringLiteral("S")) << "a childless first node is its own first scene";
    EXPECT_TRUE(AppUtil::isFresh(RemoteList::classifications));
    EXPECT_EQ(idsOf(CachedLists::readClassifications(), &ClassificationBean::id), (Ids{QStringLiteral("S"), QStringLiteral("T")}));

    // The cached tree is loaded back, so the content and the first scene stay as they were while
    // the flag drops.
    service.reply(QStringLiteral("GET"), path, FakeReply::envelope(Json::array()));
    run(load);
    EXPECT_EQ(idsOf(AppUtil::classification_structures(), &ClassificationBean::id), (Ids{QStringLiteral("S"), QStringLiteral("T")}))
        << "an empty answer: the cached tree";
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::classifications));
    EXPECT_EQ(CacheUtil::getSceneFirst(), QStringLiteral("S"));
}

TEST_F(AppUtilListsTest, WebAddressesKeepThePreviousDictionary)
{
    // A default-built bean already holds the built-in addresses, so the test compares with it
    // instead of repeating them.
    const DictBean defaults;
    const auto load = [](auto done) { AppUtil::loadCommonUrl(nullptr, done); };
    serviceDown();
    run(load);
    EXPECT_EQ(AppUtil::commonUrlBean().companyUrl, defaults.companyUrl) << "the built-in addresses";
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::commonUrl));

    serviceUp();
    // The reply names one address only. The driver address checked below must keep its built-in
    // value, so an answer is laid over the existing values rather than replacing the whole set.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/dictionary/picker"),
                  FakeReply::envelope(Json::parse(R"({"code": "urlconfig", "values": [{"name": "COMPANY_URL", "value": "https://example.org/co"}]})")));
    // Cleared so that first() below is the request of this load and not an earlier one.
    service.clearRequests();
    run(load);
    EXPECT_EQ(service.requests().first().query, (QList<QPair<QString, QString>>{{QStringLiteral("code"), QStringLiteral("urlconfig")}}));
    EXPECT_EQ(AppUtil::commonUrlBean().companyUrl, QStringLiteral("https://example.org/co"));
    EXPECT_EQ(AppUtil::commonUrlBean().driverDownloadUrl, defaults.driverDownloadUrl);
    EXPECT_TRUE(AppUtil::isFresh(RemoteList::commonUrl));

    // A failure does not bring the built-in addresses back. The last good answer stays in use and
    // only the flag falls.
    serviceDown();
    run(load);
    EXPECT_EQ(AppUtil::commonUrlBean().companyUrl, QStringLiteral("https://example.org/co")) << "the previous answer stays";
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::commonUrl));
}

// Runs through the three sources from a state with nothing cached. The down case comes before and
// after the good answer, so the asset's link and the cached link are told apart.
TEST_F(AppUtilListsTest, TutorialLinkFromServiceThenCacheThenAsset)
{
    serviceDown();
    EXPECT_EQ(loadCourse(), QStringLiteral("https://www.vellora.com/tutorial")) << "nothing cached: the asset's link";
    EXPECT_FALSE(CachedLists::readCourse().has_value());
    EXPECT_EQ(host.toasts.size(), 1) << "the tutorial request shows its error";

    serviceUp();
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/tutorial/inspect"),
                  FakeReply::envelope(Json{{"link", "https://example.org/learn"}}));
    service.clearRequests();
    EXPECT_EQ(loadCourse(), QStringLiteral("https://example.org/learn"));
    EXPECT_EQ(service.requests().first().query, (QList<QPair<QString, QString>>{{QStringLiteral("position"), QStringLiteral("MINE")}}));
    EXPECT_EQ(AppUtil::course_mine().link, QStringLiteral("https://example.org/learn"));
    // The link has to arrive in three places: the callback, the value AppUtil keeps and the cache.
    // The cached one is what the last step relies on.
    EXPECT_EQ(CachedLists::readCourse().value_or(CourseBean()).link, QStringLiteral("https://example.org/learn"));

    serviceDown();
    EXPECT_EQ(loadCourse(), QStringLiteral("https://example.org/learn")) << "down: the cached link";
}

// The link is loaded properly once, so each bad answer below has something it could overwrite.
TEST_F(AppUtilListsTest, TutorialLinkThatIsNoObjectKeepsTheCachedLink)
{
    const QString path = QStringLiteral("/api/v1/tutorial/inspect");
    service.reply(QStringLiteral("GET"), path, FakeReply::envelope(Json{{"link", "https://example.org/learn"}}));
    ASSERT_EQ(loadCourse(), QStringLiteral("https://example.org/learn"));

    // Taken from the recording host, so the expected text follows its wording.
    const QString generic = host.translate(QStringLiteral("dialog_net_error"));
    // Three answers that succeed but carry no object: an array around an otherwise good object, a
    // bare text and a number. The first two hold a different link, so accepting either would show.
    for (const Json &data : {Json::array({{{"link", "https://example.org/other"}}}), Json("https://example.org/other"), Json(1)}) {
        SCOPED_TRACE(data.dump());
        service.reply(QStringLiteral("GET"), path, FakeReply::envelope(data));
        host.toasts.clear();
        // Each row expects exactly one toast. The throttle is reset so that the error of the row
        // before cannot hold this one back.
        netClient().resetErrorThrottle();
        EXPECT_EQ(loadCourse(), QStringLiteral("https://example.org/learn")) << "the cached link, not an empty one";
        EXPECT_EQ(AppUtil::course_mine().link, QStringLiteral("https://example.org/learn"));
        EXPECT_EQ(CachedLists::readCourse().value_or(CourseBean()).link, QStringLiteral("https://example.org/learn"));
        EXPECT_EQ(host.toasts, QStringList{generic}) << "the tutorial request shows its error";
    }
}

TEST_F(AppUtilListsTest, ResetAfterALanguageChangeClearsThreeFlagsAndTheTutorial)
{
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/font/group"), FakeReply::envelope(twoRecords("locale", "zh_CN", "en_US")));
    // This one reply serves both the expression icons and the symbols, which share the path.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/icon/gather"), FakeReply::envelope(twoRecords("id", "i1", "i2")));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/classification/structures"), FakeReply::envelope(twoRecords("id", "c1", "c2")));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/specification/shapes"), FakeReply::envelope(twoRecords("code", "R", "C")));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/tutorial/inspect"), FakeReply::envelope(Json{{"link", "https://example.org/t"}}));
    // Loads the classifications, icons and symbols and waits for them. The fonts, shapes and
    // tutorial are not part of it and are loaded separately below.
    run([](auto done) { AppUtil::loadConfig(false, nullptr, done); });
    run([](auto done) { AppUtil::loadFontGroups(nullptr, done); });
    run([](auto done) { AppUtil::loadShapes(nullptr, done); });
    // loadCourse hands over the course, while run expects a callback without arguments, so this
    // lambda drops the value.
    run([](auto done) { AppUtil::loadCourse(nullptr, [done](const CourseBean &) { done(); }); });
    // Every flag must be up before the reset. Otherwise a flag found down afterwards would say
    // nothing about what the reset did.
    for (RemoteList list : {RemoteList::fontGroups, RemoteList::icons, RemoteList::classifications, RemoteList::symbols, RemoteList::shapes})
        ASSERT_TRUE(AppUtil::isFresh(list));
    ASSERT_FALSE(AppUtil::course_mine().link.isEmpty());

    AppUtil::resetDataNet();
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::fontGroups));
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::icons));
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::classifications));
    EXPECT_TRUE(AppUtil::isFresh(RemoteList::symbols)) << "not fetched again in the new language";
    EXPECT_TRUE(AppUtil::isFresh(RemoteList::shapes));
    EXPECT_TRUE(AppUtil::course_mine().link.isEmpty());
    // The reset lowers flags but does not empty the font list, so there is still something to show
    // until the next load.
    EXPECT_EQ(fontGroupIds(AppUtil::font_groups()).size(), 2) << "the content stays until reloaded";
}

// Three calls follow, silent, waiting, and waiting for a caller that goes away. Each one starts
// after the previous load has ended, so that their answers do not mix.
TEST_F(AppUtilListsTest, LoadConfigWaitsForItsThreeListsOnlyWhenNotSilent)
{
    // The delay of 200 ms keeps the answers out for a while, which makes returning at once and
    // waiting for the lists two visibly different results.
    for (const char *path : {"/api/v1/classification/structures", "/api/v1/icon/gather"})
        service.reply(QStringLiteral("GET"), QString::fromLatin1(path), FakeReply::envelope(twoRecords("id", "x", "y")).delayed(200));

    bool silentDone = false;
    AppUtil::loadConfig(true, nullptr, [&silentDone] { silentDone = true; });
    // The event loop has not run since the call, so the callback must have come from within it,
    // before any answer.
    EXPECT_TRUE(silentDone) << "silent: returns at once";
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppUtil::isFresh(RemoteList::classifications) && AppUtil::isFresh(RemoteList::icons)
                                             && AppUtil::isFresh(RemoteList::symbols); }, 10000));

    bool done = false;
    AppUtil::loadConfig(false, nullptr, [&done] {
        done = true;
        // Checked inside the callback: it may run only after the last of the three lists has
        // ended, not after the first.
        EXPECT_TRUE(AppUtil::isFresh(RemoteList::classifications));
        EXPECT_TRUE(AppUtil::isFresh(RemoteList::icons));
        EXPECT_TRUE(AppUtil::isFresh(RemoteList::symbols));
    });
    EXPECT_FALSE(done);
    // The flag was up from the silent load, so finding it down shows that a new load lowers it at
    // its start. The waits on the flags in this test depend on that.
    EXPECT_FALSE(AppUtil::isFresh(RemoteList::classifications)) << "cleared while loading";
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));

    bool closedScreenTold = false;
    // Stands for a screen that asks for the lists and is destroyed while the requests are still
    // under way. The loads themselves go on, but its callback must not run.
    auto *closing = new QObject;
    AppUtil::loadConfig(false, closing, [&closedScreenTold] { closedScreenTold = true; });
    delete closing;
    // Once all three are fresh again, the last of them has ended and would have told the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return AppUtil::isFresh(RemoteList::classifications) && AppUtil::isFresh(RemoteList::icons)
                                             && AppUtil::isFresh(RemoteList::symbols); }, 10000));
    EXPECT_FALSE(closedScreenTold) << "a screen that closed meanwhile hears nothing";
}

// Scripts four of the five replies. The web addresses are answered by what SetUp scripted.
TEST_F(AppUtilListsTest, StartUpLoadsFiveListsWithoutWaiting)
{
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/font/group"), FakeReply::envelope(twoRecords("locale", "zh_CN", "en_US")));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/specification/shapes"), FakeReply::envelope(twoRecords("code", "R", "C")));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/device/structure"), FakeReply::envelope(twoRecords("name", "P-1", "P-2")));
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/areas/countries"), FakeReply::envelope(twoRecords("id", "fr", "it")));
    AppUtil::loadOnceConfig();
    // Right after the call the models are already filled from the asset, but the list of names is
    // still empty. It follows only when the load has ended.
    EXPECT_EQ(AppUtil::printer_config_names(), Ids()) << "not waited for";
    EXPECT_FALSE(AppUtil::printer_config().isEmpty()) << "the asset copy is there before any answer";
    // Printer models and telephone regions have no fresh flag, so their content is compared
    // instead: the names P-1 and P-2, and a count of two regions, as in the replies above.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return AppUtil::isFresh(RemoteList::fontGroups) && AppUtil::isFresh(RemoteList::shapes) && AppUtil::isFresh(RemoteList::commonUrl)
                   && AppUtil::printer_config_names() == Ids{QStringLiteral("P-1"), QStringLiteral("P-2")}
                   && AppUtil::all_phone_country().size() == 2;
        },
        10000));
    QStringList paths;
    for (const RecordedRequest &request : service.requests())
        paths.append(request.path);
    // The five requests do not wait for each other, so their order of arrival is not fixed.
    // Sorting makes the comparison stable, and it still fails on a missing, extra or repeated
    // request.
    paths.sort();
    EXPECT_EQ(paths, (QStringList{QStringLiteral("/api/v1/areas/countries"), QStringLiteral("/api/v1/device/structure"),
                                  QStringLiteral("/api/v1/dictionary/picker"), QStringLiteral("/api/v1/font/group"),
                                  QStringLiteral("/api/v1/specification/shapes")}));
}
