// Launching addresses with a recording launcher, the save dialog with a scripted picker, the
// password rule and the colour texts.
#include "AppDataFixture.h"

#include "CacheHelper.h"
#include "ColorUtil.h"
#include "LaunchUtil.h"
#include "PickUtil.h"
#include "ScriptedPlatform.h"
#include "SignInEnd.h"
#include "StringUtil.h"

#include <QFile>

#include <stdexcept>

namespace {

// Link opening and file saving run here against a recording launcher and a scripted picker, so a
// test reads back what would have been opened and supplies the dialog's answers in advance. The
// fixture registers its two members by address before the test body and clears them afterwards.
// Save requests then pass from the utility through the picker to a callback that runs before the
// call returns. The password and colour tables further down use no fixture, as they check plain
// functions from text to value.
class LaunchPickTest : public AppDataTest
{
protected:
    void SetUp() override
    {
        AppDataTest::SetUp();
        LaunchUtil::setLauncher(&launcher);
        PickUtil::setPicker(&picker);
    }
    void TearDown() override
    {
        // The registered pointers refer to members of this fixture, which is destroyed after
        // TearDown, so they are cleared here. Otherwise the utilities would keep pointers to dead
        // objects into the next test.
        LaunchUtil::setLauncher(nullptr);
        PickUtil::setPicker(nullptr);
        AppDataTest::TearDown();
    }

    // Asks for a save path and returns the answer directly, with nullopt for a cancelled choice.
    // This works because the scripted picker and alerts answer inside the call, so no event loop
    // has to run.
    std::optional<QString> savePath(const QString &extension = QStringLiteral(".png"))
    {
        // Two levels are needed: the outer optional tells whether the callback ran, the inner one
        // holds the path or the cancellation. With a single level, a cancelled dialog would look
        // like a missing answer.
        std::optional<std::optional<QString>> result;
        PickUtil::saveFilePath(QStringLiteral("Export"), extension, QStringLiteral("label"), PickFileType::custom, {QStringLiteral("png")},
                               nullptr, [&result](std::optional<QString> path) { result = path; });
        EXPECT_TRUE(result.has_value()) << "the scripted dialogs answer at once";
        return result.value_or(std::nullopt);
    }

    RecordingLauncher launcher;
    ScriptedPicker picker;
};

} // namespace

TEST_F(LaunchPickTest, OpenUrlOpensOnlyWebAddressesAndTelephoneNumbers)
{
    // The spaces count towards the length of a telephone number: "+86 1380013 8000" has 16
    // characters and opens as tel:+8613800138000, while the same digits with one more space make
    // 17 and open nothing. A "tel:" in the fragment of a file address does not turn it into a
    // number, and a web host behind a javascript: scheme does not make it a web address.
    const struct
    {
        const char *text;
        const char *opened; // nullptr: nothing opens
    } rows[] = {
        {"http://example.com/a?b=1", "http://example.com/a?b=1"},
        {"https://shop.example.co.uk:8443/x", "https://shop.example.co.uk:8443/x"},
        {"HTTPS://example.com", "https://example.com"},
        {"www.example.com/help", "https://www.example.com/help"},
        {"tel:+86 1380013 8000", "tel:+8613800138000"},
        {"tel:+86 138 0013 8000", nullptr}, // 17 characters: no telephone number
        {"0123456789", "tel:0123456789"},
        {"(010) 1234-5678", "tel:01012345678"},
        {"file:///x#tel:", nullptr},
        {"file:///etc/passwd", nullptr},
        {"ftp://files.example.com/a", nullptr},
        {"javascript:alert(1)//example.com", nullptr},
        {"12345", nullptr},
        {"just some text", nullptr},
        {"", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        // The launcher collects addresses across calls, so the list is emptied to judge each row
        // by itself.
        launcher.launched.clear();
        LaunchUtil::openUrl(QString::fromUtf8(row.text));
        // Comparing the whole list also proves that the address was opened exactly once.
        if (row.opened)
            EXPECT_EQ(launcher.launched, QList<QUrl>{QUrl(QString::fromUtf8(row.opened))});
        else
            EXPECT_TRUE(launcher.launched.isEmpty()) << launcher.launched.value(0).toString().toStdString();
    }
}

TEST_F(LaunchPickTest, AgreementPagesStorePageAndFolder)
{
    // A fixed service host makes the complete agreement addresses predictable, down to the order
    // of the query pairs.
    changeServiceHost(QStringLiteral("https://api.example.com"));
    EXPECT_EQ(LaunchUtil::url_user_agreement(),
              QStringLiteral("https://api.example.com/api/v1/agreement/preview?locale=en_US&x-app=vellora&x-platform=DESKTOP&type=TERMS_OF_SERVICE"));
    EXPECT_EQ(LaunchUtil::url_privacy_policy(),
              QStringLiteral("https://api.example.com/api/v1/agreement/preview?locale=en_US&x-app=vellora&x-platform=DESKTOP&type=PRIVACY_POLICE"));
    LaunchUtil::openPrivacyPolicy();
    LaunchUtil::openMicrosoftStore();
    // The assertion stops the test here when an address is missing, so the indexes below stay
    // within the list.
    ASSERT_EQ(launcher.launched.size(), 2);
    EXPECT_EQ(launcher.launched[0].query(), QStringLiteral("locale=en_US&x-app=vellora&x-platform=DESKTOP&type=PRIVACY_POLICE"));
    EXPECT_EQ(launcher.launched[1].scheme(), QStringLiteral("https"));

    // The empty path leaves no trace: after both calls the launcher has shown just the second
    // path, with its space and semicolon intact.
    LaunchUtil::openFilePath(QString());
    LaunchUtil::openFilePath(QStringLiteral("C:/Users/a b/label; rm.vqz"));
    EXPECT_EQ(launcher.shown, QStringList{QStringLiteral("C:/Users/a b/label; rm.vqz")});
    // The select switch and the path stay separate arguments, so a path with spaces needs no
    // quoting here. The slashes are turned into backslashes.
    EXPECT_EQ(LaunchUtil::explorerSelectArguments(QStringLiteral("C:/Users/a b/label.vqz")),
              (QStringList{QStringLiteral("/select,"), QStringLiteral("C:\\Users\\a b\\label.vqz")}));
}

TEST_F(LaunchPickTest, SaveDialogAddsExtensionAndRefusesTheInternalFolder)
{
    picker.answers = {QStringLiteral("/home/u/label")};
    EXPECT_EQ(savePath(), QStringLiteral("/home/u/label.png"));
    ASSERT_EQ(picker.requests.size(), 1);
    EXPECT_EQ(picker.requests[0].dialogTitle, QStringLiteral("Export"));
    EXPECT_EQ(picker.requests[0].fileName, QStringLiteral("label"));
    EXPECT_EQ(picker.requests[0].allowedExtensions, QStringList{QStringLiteral("png")});

    // An extension that is already there is not added again, so the result is not label.png.png.
    picker.answers = {QStringLiteral("/home/u/label.png")};
    EXPECT_EQ(savePath(), QStringLiteral("/home/u/label.png"));

    // An empty answer stands for a cancelled dialog, and the caller receives it as nullopt.
    picker.answers = {std::nullopt};
    EXPECT_EQ(savePath(), std::nullopt);

    // Inside the application's folder: the alert; Reselect opens the dialog again.
    const QString inside = CacheHelper::internalPath() + QStringLiteral("/label.png");
    // The recorded requests of the earlier dialogs are dropped so that the count below covers this
    // round alone.
    picker.requests.clear();
    // The first answer is refused for its folder and the second is used after Reselect. It also
    // passes through the extension step, so "other" becomes "other.png".
    picker.answers = {inside, QStringLiteral("/home/u/other")};
    host.alertAnswers = {true};
    EXPECT_EQ(savePath(), QStringLiteral("/home/u/other.png"));
    EXPECT_EQ(picker.requests.size(), 2);
    ASSERT_EQ(host.alerts.size(), 1);
    EXPECT_EQ(host.alerts[0].titleKey, QStringLiteral("generic_tip"));
    EXPECT_EQ(host.alerts[0].textKey, QStringLiteral("dialog_file_choose_internal"));
    EXPECT_EQ(host.alerts[0].positiveKey, QStringLiteral("dialog_reselect"));
    EXPECT_EQ(host.alerts[0].negativeKey, QStringLiteral("generic_cancel"));

    // With the alert declined, the refused path is not handed on and the caller sees the same
    // result as after a cancelled dialog.
    picker.answers = {inside};
    host.alertAnswers = {false};
    EXPECT_EQ(savePath(), std::nullopt);
}

// Covers the step after the choice: the content is written to the path with its extension added,
// and the callback reports that same path.
TEST_F(LaunchPickTest, SaveFileWritesOnlyWhereChosen)
{
    const QString target = home() + QStringLiteral("/label.json");
    picker.answers = {home() + QStringLiteral("/label")};
    std::optional<QString> written;
    PickUtil::saveFile({QStringLiteral("json")}, QStringLiteral("{\"a\":1}"), QStringLiteral("Save"), QStringLiteral(".json"),
                       QStringLiteral("label"), nullptr, [&written](std::optional<QString> path) { written = path; });
    EXPECT_EQ(written, target);
    EXPECT_EQ(picker.requests.last().type, PickFileType::custom);
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Comparing the raw bytes shows that the text is stored as it stands, without a byte order
    // mark or a closing line break.
    EXPECT_EQ(file.readAll(), QByteArray("{\"a\":1}"));

    picker.answers = {std::nullopt};
    // Starting from a filled value proves that the callback ran: had it not been called, the text
    // would still be there instead of nullopt.
    written = QStringLiteral("unchanged");
    PickUtil::saveFile({}, QByteArray("x"), QString(), QStringLiteral(".png"), QString(), nullptr,
                       [&written](std::optional<QString> path) { written = path; });
    EXPECT_EQ(written, std::nullopt);

    picker.answers = {QStringLiteral("/tmp/a.png")};
    // The outer optional stays empty if the callback never runs, and the comparison below fails in
    // that case too.
    std::optional<std::optional<QString>> image;
    PickUtil::pickImage(nullptr, [&image](std::optional<QString> path) { image = path; });
    EXPECT_EQ(image, std::optional<QString>(QStringLiteral("/tmp/a.png")));
}

// Accepted texts have 6 to 12 characters with at least one Latin letter and one digit; other
// characters may join them. So "ключ12" fails for want of a Latin letter, while "пароль1a" passes
// with its "a" and "1". A line break is refused at any place, even at the end, where a pattern
// closed with "$" could let it through.
TEST(StringUtilTest, PasswordRule)
{
    const struct
    {
        const char *text;
        bool accepted;
    } rows[] = {{"abc123", true},     {"A1b2C3d4E5f6", true}, {"1a!@#$", true},       {"abcdef", false},      {"12345678", false},
                {"a1", false},        {"abc12", false},       {"abcdef1234567", false}, {"", false},          {"ключ12", false},
                {"пароль1a", true},   {"abc123\n", false},    {"abc123\r\n", false},  {"\nabc123", false},   {"abc\n123", false}};
    for (const auto &row : rows)
        EXPECT_EQ(StringUtil::isPwd(QString::fromUtf8(row.text)), row.accepted) << row.text;
}

// Six digits get full opacity, so 3370FF becomes 0xFF3370FF, while seven or eight digits are taken
// as the whole number, as in f3370ff for 0x0F3370FF. Nine digits, a sign or a 0x prefix are
// refused.
TEST(ColorUtilTest, HexTextsAndColours)
{
    const struct
    {
        const char *text;
        std::optional<ArgbColor> color;
    } rows[] = {{"#3370FF", 0xFF3370FFu}, {"3370FF", 0xFF3370FFu},     {"#803370FF", 0x803370FFu}, {"803370ff", 0x803370FFu},
                {"#ffffffff", 0xFFFFFFFFu}, {"#f3370ff", 0x0F3370FFu}, {"#zz0000", std::nullopt}, {"", std::nullopt},
                {"#", std::nullopt},        {"#1ffffffff", std::nullopt}, {"-3370FF", std::nullopt}, {"0x3370FF", std::nullopt}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(tryColorHex(QString::fromUtf8(row.text)), row.color);
        // Both readers must agree on every row: where tryColorHex returns nullopt, argbColorHex
        // throws.
        if (row.color)
            EXPECT_EQ(argbColorHex(QString::fromUtf8(row.text)), *row.color);
        else
            EXPECT_THROW(argbColorHex(QString::fromUtf8(row.text)), std::invalid_argument);
    }
    EXPECT_EQ(colorToHex(0xFFFFFFFFu), QStringLiteral("#ffffffff"));
    EXPECT_EQ(colorToHex(0xFF3370FFu), QStringLiteral("#ff3370ff"));
    EXPECT_EQ(colorToHex(0x0F3370FFu), QStringLiteral("#f3370ff")) << "no leading zeros: seven digits";
    // The seven-digit text survives the way back because the reader accepts it with the missing
    // leading zero.
    EXPECT_EQ(argbColorHex(colorToHex(0x0F3370FFu)), 0x0F3370FFu);
}
