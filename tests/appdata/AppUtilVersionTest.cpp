// The start-up information and the version check against the fake service: version numbers, the
// quiet check at start, the check the user asks for, the once-a-day tip and the query it sends.
#include "NetServiceFixture.h"

#include "CacheUtil.h"
#include "AppUtil.h"
#include "DeviceInfo.h"
#include "FakeEndpoints.h"
#include "NetInterceptor.h"
#include "SignInEnd.h"
#include "TimeUtil.h"

#include <QCoreApplication>
#include <QSysInfo>

namespace {

using Query = QList<QPair<QString, QString>>;

// Fixture that drives version checks from start to finish. SetUp scripts the service and pretends
// to be application version 1.2.0. A test then scripts the next reply with answer(), may fix the
// date with setDay(), runs check(), and reads what the host recorded: dialogs, loading views and
// toasts.
class AppUtilVersionTest : public NetServiceTest
{
protected:
    void SetUp() override
    {
        NetServiceTest::SetUp();
        scriptServiceEndpoints(service);
        AppUtil::clear();
        // The rows below count as newer, equal or older relative to this 1.2.0, so changing it
        // changes their expected results.
        NetInterceptor::setStartInfo(QStringLiteral("1.2.0"), DeviceInfo::phoneInfo(QStringLiteral("desk"), {}, {}));
    }
    void TearDown() override
    {
        // The start information is static and outlives the fixture, so it is put back here;
        // otherwise a later test would still report the device "desk".
        NetInterceptor::setStartInfo(QString(), DeviceInfo::systemDeviceInfo());
        AppUtil::clear();
        NetServiceTest::TearDown();
    }

    // Runs one check to its end. True means only that the result was offered; none and failed both
    // return false, so a test that must tell them apart reads lastCheck afterwards.
    bool check(bool checkTip, bool silence)
    {
        std::optional<UpdateCheck> ended;
        AppUtil::updateApp(checkTip, silence, nullptr, [&ended](UpdateCheck result) { ended = result; });
        // qWaitFor keeps the event loop running, which lets the network reply arrive and the
        // callback fill ended. A check that has not ended within 10 seconds fails the test and
        // counts as failed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ended.has_value(); }, 10000));
        lastCheck = ended.value_or(UpdateCheck::failed);
        return lastCheck == UpdateCheck::offered;
    }

    // Scripts the reply for the checks that follow. An omitted frequency is sent as an empty
    // string, not left out, and the content is fixed to "notes", which the dialog test compares.
    void answer(const QString &version, const QString &mode, const QString &frequency = {})
    {
        service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/version/latest"),
                      FakeReply::envelope(Json{{"version", version.toStdString()}, {"mode", mode.toStdString()},
                                               {"tip_frequency", frequency.toStdString()}, {"content", "notes"}}));
    }

    void setDay(int day)
    {
        // The day is captured by value because the clock is still called after this function has
        // returned.
        TimeUtil::setClock([day] { return QDateTime(QDate(2026, 3, day), QTime(9, 30)); });
    }

    UpdateCheck lastCheck = UpdateCheck::none;
};

} // namespace

TEST_F(AppUtilVersionTest, VersionsCompareAsNumbers)
{
    // Missing parts count as zero, leading zeros do not matter and a "-beta" suffix is ignored.
    // 1.10.0 beats 1.9.9 because 10 > 9, though text order says otherwise. The 20-digit part
    // exceeds 64 bits: both sides must still tie on it, so that the extra .1 decides.
    const struct
    {
        const char *left;
        const char *right;
        int order;
    } rows[] = {
        {"1.2.0", "1.2.0", 0}, {"1.2", "1.2.0", 0},   {"1.10.0", "1.9.9", 1}, {"1.2.0", "1.2.1", -1},
        {"2", "1.99.99", 1},   {"01.02", "1.2", 0},   {"1.2.0-beta", "1.2", 0}, {"", "0.0", 0},
        {"1.0.3", "", 1},      {"99999999999999999999.1", "99999999999999999999", 1},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(AppUtil::compareVersions(QString::fromLatin1(row.left), QString::fromLatin1(row.right)), row.order)
            << row.left << " vs " << row.right;
        // Swapping the sides must give exactly the negated value, so the result has to be -1, 0 or
        // 1 and not just any number with the right sign.
        EXPECT_EQ(AppUtil::compareVersions(QString::fromLatin1(row.right), QString::fromLatin1(row.left)), -row.order);
    }
}

TEST_F(AppUtilVersionTest, OnlyANewerVersionIsOfferedAndTheTipOnceADay)
{
    // Runs in order over one settings store: the once-a-day rule remembers the day between rows.
    const struct
    {
        const char *what;
        const char *version;
        const char *mode;
        // "DAYS" turns on the once-a-day rule for quiet checks; an empty value lets the same tip
        // appear again on the same day.
        const char *frequency;
        int day;
        bool checkTip;
        bool silence;
        // Expected return of check(). It is also true when the user asks and gets the notice that
        // 1.2.0 is current.
        bool shown;
        const char *dialogVersion; // the version the dialog gets
    } rows[] = {
        {"equal to the application's, written with a V", "V1.2.0", "FORCE", "", 1, true, true, false, nullptr},
        {"equal as a number", "1.2", "TIP", "", 1, true, true, false, nullptr},
        {"older: never offered", "v1.1.9", "FORCE", "", 1, true, true, false, nullptr},
        {"newer by a two-digit part, though older as text", "1.10.0", "TIP", "", 1, true, true, true, "1.10.0"},
        {"newer, daily tip", "1.30.0", "TIP", "DAYS", 1, true, true, true, "1.30.0"},
        {"newer, daily tip, same day", "1.30.0", "TIP", "DAYS", 1, true, true, false, nullptr},
        {"newer, daily tip, next day", "1.30.0", "TIP", "DAYS", 2, true, true, true, "1.30.0"},
        {"a newer version the same day", "1.31.0", "TIP", "DAYS", 2, true, true, true, "1.31.0"},
        {"that version again the same day", "1.31.0", "TIP", "DAYS", 2, true, true, false, nullptr},
        {"asked by the user: no daily rule", "1.31.0", "TIP", "DAYS", 2, false, false, true, "1.31.0"},
        {"a tip without the daily rule", "1.31.0", "TIP", "", 2, true, true, true, "1.31.0"},
        {"a tip without the daily rule, again", "1.31.0", "TIP", "", 2, true, true, true, "1.31.0"},
        {"asked by the user, current version", "V1.2.0", "TIP", "", 2, false, false, true, "1.2.0"},
        {"asked by the user, older version: told it is current", "1.1.0", "FORCE", "", 2, false, false, true, "1.2.0"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        setDay(row.day);
        answer(QString::fromLatin1(row.version), QString::fromLatin1(row.mode), QString::fromLatin1(row.frequency));
        // Only the recorded dialogs are reset between rows, so the count below belongs to this
        // row; the remembered tip day has to survive.
        host.updateDialogs.clear();
        EXPECT_EQ(check(row.checkTip, row.silence), row.shown);
        if (!row.dialogVersion) {
            EXPECT_TRUE(host.updateDialogs.isEmpty());
            continue;
        }
        // Must stop the test here, because first() on an empty list is undefined.
        ASSERT_EQ(host.updateDialogs.size(), 1);
        const UpdateDialogRequest &dialog = host.updateDialogs.first();
        EXPECT_EQ(dialog.version, QString::fromLatin1(row.dialogVersion));
        // The flag follows the mode of the answer, even in the last row, where the dialog shows
        // 1.2.0 instead of the older 1.1.0.
        EXPECT_EQ(dialog.force, QByteArray(row.mode) == "FORCE");
        EXPECT_EQ(dialog.showCurrentNotice, !row.silence);
        EXPECT_EQ(dialog.content, QStringLiteral("notes"));
    }
    // The stored value is the version directly followed by the date: "1.31.0" and "20260302".
    // Holding both is why 1.31.0 was shown on the day 1.30.0 had already been. The two closing
    // rows, about 1.2.0, leave it untouched.
    EXPECT_EQ(CacheUtil::getUpdateVersionDay(), QStringLiteral("1.31.020260302"));
}

TEST_F(AppUtilVersionTest, QuietCheckAsksForTipAndForceOnly)
{
    answer(QStringLiteral("1.2.0"), QStringLiteral("TIP"));
    check(true, true);
    check(false, false);
    const QList<RecordedRequest> sent = service.requestsTo(QStringLiteral("/api/v1/version/latest"));
    ASSERT_EQ(sent.size(), 2);
    // The query is compared as a list of pairs, so the order and the repeated "modes" key both
    // matter.
    EXPECT_EQ(sent[0].query, (Query{{QStringLiteral("platform"), QStringLiteral("WINDOWS")},
                                    {QStringLiteral("platformtype"), QStringLiteral("X64")},
                                    {QStringLiteral("modes"), QStringLiteral("TIP")},
                                    {QStringLiteral("modes"), QStringLiteral("FORCE")}}));
    EXPECT_EQ(sent[1].query, (Query{{QStringLiteral("platform"), QStringLiteral("WINDOWS")},
                                    {QStringLiteral("platformtype"), QStringLiteral("X64")}}));
    EXPECT_EQ(host.loadingShown, 1) << "only the check the user asked for waits under the loading view";
    EXPECT_EQ(host.loadingHidden, 1);
}

TEST_F(AppUtilVersionTest, NoServiceNoDialog)
{
    answer(QStringLiteral("9.0.0"), QStringLiteral("FORCE"));
    // A successful check comes first so that there is a stored answer for the later failure to
    // erase.
    EXPECT_TRUE(check(true, true));
    EXPECT_EQ(AppUtil::updateVersion().version, QStringLiteral("9.0.0"));

    // Port 1 on the local machine stands for a service that cannot be reached.
    ASSERT_TRUE(changeServiceHost(QStringLiteral("http://127.0.0.1:1")));
    host.updateDialogs.clear();
    EXPECT_FALSE(check(true, true));
    EXPECT_EQ(lastCheck, UpdateCheck::failed);
    EXPECT_FALSE(check(false, false));
    EXPECT_EQ(lastCheck, UpdateCheck::failed) << "no answer is never told as the latest version";
    EXPECT_TRUE(host.updateDialogs.isEmpty());
    EXPECT_TRUE(AppUtil::updateVersion().version.isEmpty()) << "a failure forgets the last answer";
    EXPECT_TRUE(host.toasts.isEmpty()) << "the check shows no error toast";
    EXPECT_EQ(host.loadingShown, host.loadingHidden);

    ASSERT_TRUE(changeServiceHost(service.baseUrl()));
    // The service answers again but with an empty object, so the result is none, not failed.
    service.reply(QStringLiteral("GET"), QStringLiteral("/api/v1/version/latest"), FakeReply::envelope(Json::object()));
    EXPECT_FALSE(check(false, false)) << "an answer without a version offers nothing";
    EXPECT_EQ(lastCheck, UpdateCheck::none);
}

TEST_F(AppUtilVersionTest, StartInformationComesFromThePlatform)
{
    // The application version is global to the process, so it is saved and restored around the two
    // init() calls.
    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    AppUtil::init();
    // With no application version set, init() falls back to 1.0.3.
    EXPECT_EQ(AppUtil::appVersion(), QStringLiteral("1.0.3"));
    QCoreApplication::setApplicationVersion(QStringLiteral("2.4.1"));
    AppUtil::init();
    EXPECT_EQ(AppUtil::appVersion(), QStringLiteral("2.4.1"));
    QCoreApplication::setApplicationVersion(saved);

    const Json device = NetInterceptor::deviceInfo();
    // init() has also replaced the "desk" device that SetUp installed.
    EXPECT_EQ(device, DeviceInfo::systemDeviceInfo());
    EXPECT_EQ(AppUtil::deviceInfo(), jsontext::encodeToString(device));
    if (!QSysInfo::machineHostName().isEmpty()) {
        EXPECT_EQ(jsontext::toQString(device.at("name")), QSysInfo::machineHostName());
    }
    EXPECT_EQ(DeviceInfo::phoneInfo(QStringLiteral("pc"), QString(), QStringLiteral("Window 11")),
              (Json{{"name", "pc"}, {"platform", "Window 11"}}))
        << "empty values are left out, the order is name, os, platform";
    // Comparing the encoded text pins the key order as well as the values.
    EXPECT_EQ(jsontext::encodeToString(DeviceInfo::phoneInfo(QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"))),
              QStringLiteral(R"({"name":"b","os":"a","platform":"c"})"));
}

TEST_F(AppUtilVersionTest, DevicePlatformIsLeftOutWhenItsVersionIsUnknown)
{
    // For "windows" the product version decides, and without it the result is empty even when the
    // kernel version is known. The other rows join kernel type and version, and give nothing when
    // both are empty.
    const struct
    {
        const char *productType;
        const char *productVersion;
        const char *kernelType;
        const char *kernelVersion;
        const char *platform;
    } rows[] = {
        {"windows", "11", "winnt", "10.0.22631", "Window 11"},
        {"windows", "", "winnt", "10.0.22631", ""},
        {"debian", "12", "linux", "6.1.0-18-amd64", "linux 6.1.0-18-amd64"},
        {"debian", "12", "", "", ""},
    };
    for (const auto &row : rows)
        EXPECT_EQ(DeviceInfo::devicePlatform(QString::fromLatin1(row.productType), QString::fromLatin1(row.productVersion),
                                          QString::fromLatin1(row.kernelType), QString::fromLatin1(row.kernelVersion)),
                  QString::fromLatin1(row.platform))
            << row.productType << " " << row.productVersion;

    // A Windows computer that reports nothing: the empty object, sent as its Base64 in the header.
    NetInterceptor::setStartInfo(QStringLiteral("1.2.0"),
                                 DeviceInfo::phoneInfo(QString(), QString(), DeviceInfo::devicePlatform(QStringLiteral("windows"), {}, {}, {})));
    EXPECT_EQ(AppUtil::deviceInfo(), QStringLiteral("{}"));
    ASSERT_TRUE(CacheUtil::setFirst());
    answer(QStringLiteral("1.0.0"), QStringLiteral("TIP"));
    // 1.0.0 is older than 1.2.0 and the check is silent, so nothing is offered; the call serves to
    // send a request whose header can be read.
    EXPECT_FALSE(check(false, true));
    // "e30=" is the Base64 form of the two characters {}.
    EXPECT_EQ(service.requests().last().header("x-device-info"), QByteArray("e30="));
}

TEST_F(AppUtilVersionTest, DefaultTemplateSizeAddsInches)
{
    // Inches are millimetres divided by 25.4, rounded to two decimals: 50 / 25.4 = 1.9685 gives
    // 1.97, and 30 / 25.4 = 1.1811 gives 1.18. The exact comparisons below rely on that rounding.
    const SizeBean size = AppUtil::defaultTemplateSize(QSizeF(50, 30));
    EXPECT_EQ(size.width, 50.0);
    EXPECT_EQ(size.height, 30.0);
    EXPECT_EQ(size.width_inch, 1.97);
    EXPECT_EQ(size.height_inch, 1.18);
}
