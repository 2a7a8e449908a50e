/*
 * Drives the account screens in tests: it scripts the fake service, signs a user in, loads areas
 * and clicks through pickers. SetUp must run before the helpers, since signIn and loadAreas rely
 * on the scripted service. Steps that finish later are awaited with waitFor. The ASSERT checks in
 * the helpers end only the helper, so the calling test goes on after a failure unless it checks
 * for one.
 */
#include "AccountFixture.h"

#include "AppUtil.h"
#include "FakeEndpoints.h"
#include "UserUtil.h"
#include "WaitFor.h"
#include "design/dialog/BWDialogFrame.h"
#include "design/dialog/BWSinglePickerWidget.h"
#include "design/BWClick.h"

#include <QApplication>
#include <QTest>

using namespace Qt::StringLiterals;

const std::vector<std::string> &profileKeys()
{
    static const std::vector<std::string> keys{"avatar",        "locale",        "nickname",  "industry_id",
                                               "industry_name", "gender",        "signature", "birthday",
                                               "country_code",  "province_code", "city_code", "full_area_name"};
    return keys;
}

std::vector<std::string> keysOf(const Json &object)
{
    // The order is the one in which the Json object iterates its members.
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

void AccountTest::SetUp()
{
    DialogServiceTest::SetUp();
    scriptServiceEndpoints(service);
    // Static data from an earlier test would otherwise show up in this one.
    AppUtil::clear();
    qApp->installEventFilter(&recorder);
}

void AccountTest::TearDown()
{
    // The filter is removed and the user reset while the base fixture is still up, the reverse of
    // SetUp.
    qApp->removeEventFilter(&recorder);
    UserUtil::resetUser();
    AppUtil::clear();
    DialogServiceTest::TearDown();
}

void AccountTest::signIn(const UserProfileBean &profile)
{
    LoginBean login;
    login.token = u"tok-1"_s;
    login.user.id = u"u1"_s;
    login.user.name = u"ann"_s;
    login.user.profile = profile;
    // The callback may come after dealLoginData returns, so the flag is polled.
    bool stored = false;
    UserUtil::dealLoginData(login, [&stored] { stored = true; });
    ASSERT_TRUE(waitFor([&] { return stored; })) << "the sign-in is stored";
}

void AccountTest::loadAreas()
{
    const Json tree = Json::parse(R"([
        {"code": "CN", "zh_cn": "中国", "en_us": "China", "children": [
            {"code": "GD", "zh_cn": "广东", "en_us": "Guangdong", "children": [
                {"code": "SZ", "zh_cn": "深圳", "en_us": "Shenzhen"},
                {"code": "GZ", "zh_cn": "广州", "en_us": "Guangzhou"}]},
            {"code": "BJ", "zh_cn": "北京", "en_us": "Beijing"}]},
        {"code": "SG", "zh_cn": "新加坡", "en_us": "Singapore"},
        {"code": "US", "zh_cn": "美国", "en_us": "United States", "children": [
            {"code": "CA", "zh_cn": "加利福尼亚", "en_us": "California", "children": [
                {"code": "LA", "zh_cn": "洛杉矶", "en_us": "Los Angeles"}]}]}])");
    // The reply must be in place before loadAllArea sends its request.
    service.reply(u"GET"_s, u"/api/v1/areas/list"_s, FakeReply::envelope(tree));
    bool loaded = false;
    AppUtil::loadAllArea(nullptr, [&loaded] { loaded = true; });
    ASSERT_TRUE(waitFor([&] { return loaded; }));
    // Only the top level is counted: CN, SG and US.
    ASSERT_EQ(AppUtil::all_area().size(), 3);
}

QList<Json> AccountTest::profileChanges() const
{
    QList<Json> bodies;
    for (const RecordedRequest &request : service.requestsTo(u"/api/v1/profile/modify"_s))
        bodies << Json::parse(request.body.toStdString());
    return bodies;
}

BWSinglePickerWidget *AccountTest::shownList()
{
    // Both casts give null for another kind of widget, so a different dialog on top counts as no
    // list.
    auto *frame = qobject_cast<BWDialogFrame *>(layer().topView());
    return frame ? qobject_cast<BWSinglePickerWidget *>(frame->content()) : nullptr;
}

void AccountTest::chooseFrom(QWidget *field, int row)
{
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return shownList() != nullptr; })) << "the field opens its list";
    BWSinglePickerWidget *list = shownList();
    // Guards the index below; `row` counts from 0 and must not be negative.
    ASSERT_LT(row, list->cells().size());
    QTest::mouseClick(list->cells()[row], Qt::LeftButton);
    // Waiting for the close lets the next chooseFrom call find its own list, not this one.
    ASSERT_TRUE(waitFor([] { return shownList() == nullptr; })) << "the list closes";
}
