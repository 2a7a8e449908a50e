/*
 * Exercises font records: reading and writing them as JSON, finding their file in a folder, and
 * registering their font under an alias that text styles can lay out with. Most tests make a
 * record, load it through a helper that runs the event loop until the answer comes, and then
 * measure text in the record's styleFamily() to learn which font was really used. Registered fonts
 * are shared between records through the registry, so aliases are compared with each other and not
 * with fixed names. The last test registers fonts on one thread while another looks them up. The
 * DejaVu fonts must be installed on the machine.
 */
#include "DebugCapture.h"
#include "LabelJsonError.h"
#include "font/FontRegistry.h"
#include "font/LvFontFamily.h"
#include "text/TextStyle.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

// A font that can't be opened fails the test but does not stop it: the caller then gets empty
// bytes, and later failures may follow from that one.
QByteArray systemFont(const char *file)
{
    QFile font(QStringLiteral("/usr/share/fonts/truetype/dejavu/") + QString::fromLatin1(file));
    EXPECT_TRUE(font.open(QIODevice::ReadOnly)) << file;
    return font.readAll();
}

// JSON has no binary type, so the record carries its font as base64 text.
Json recordWithBytes(const char *family, const QByteArray &bytes)
{
    Json json = {{"font_family", family}, {"family_bytes", bytes.toBase64().toStdString()}};
    return json;
}

// Measured with the font a text style of `family` lays out and paints with.
double widthOf(const QString &family, const QString &text)
{
    return QFontMetricsF(TextStyle{.fontSize = 40, .family = family}.font()).horizontalAdvance(text);
}

// Runs the asynchronous load to its end. The answer must not come before loadFontPath() returns,
// so that callers can rely on one order. If none comes before the wait times out, the result is
// false as for a refused font, and the failed expectation tells the two apart.
bool loadAndWait(LvFontFamily &record, const QString &folder)
{
    QObject context;
    std::optional<bool> answer;
    record.loadFontPath(folder, &context, [&answer](bool loaded) { answer = loaded; });
    EXPECT_FALSE(answer.has_value()) << "answered before loadFontPath returned";
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }));
    return answer.value_or(false);
}

} // namespace

TEST(FontFamilyJsonTest, WritesFiveKeysInOrderAndDropsCarriedBytes)
{
    // Reading a record only decodes it: the bytes are there, but nothing is loaded and no folder
    // is set yet.
    const auto record = LvFontFamily::fromJson(recordWithBytes("Mono Fixture", systemFont("DejaVuSansMono.ttf")));
    EXPECT_EQ(record->name(), QStringLiteral("Mono Fixture"));
    EXPECT_FALSE(record->loaded());
    EXPECT_FALSE(record->fontFolder().has_value());
    ASSERT_TRUE(record->familyBytes().has_value());
    // The bytes are left out of what is written, and absent values are written as null rather than
    // skipped. "name" was not in the input and takes the family's name.
    EXPECT_EQ(jsontext::encode(record->toJson()),
              R"({"font_family":"Mono Fixture","file_name":null,"name":"Mono Fixture","download_url":null,"locale":null})");

    // With all five keys given, the record must come back out exactly as it went in.
    const Json full = {{"font_family", "f"}, {"file_name", "f.ttf"}, {"name", "Shown"},
                       {"download_url", "https://cdn.example/f.ttf"}, {"locale", "zh"}};
    EXPECT_EQ(LvFontFamily::fromJson(full)->toJson(), full);
}

TEST(FontFamilyJsonTest, BadRecordsThrowNamingTheKey)
{
    // In turn: no family, a family that is not a string, a file name that is not a string, and
    // bytes that are not base64.
    const Json cases[] = {Json::object(), Json{{"font_family", 3}}, Json{{"font_family", "f"}, {"file_name", 1}},
                          Json{{"font_family", "f"}, {"family_bytes", "***"}}};
    for (const Json &bad : cases)
        EXPECT_THROW(LvFontFamily::fromJson(bad), LabelJsonError) << bad.dump();
}

TEST(FontFamilyFileTest, FileLiesInTheFolderOrAtTheRootWithoutOne)
{
    LvFontFamily record({.fontFamily = QStringLiteral("f"), .fileName = QStringLiteral("f.ttf")});
    EXPECT_EQ(record.file(), QStringLiteral("/f.ttf"));
    // Asking about a folder also stores it in the record: file() and existsSync() answer for that
    // folder from here on.
    EXPECT_FALSE(record.existsSyncPath(QStringLiteral("/nonexistent")));
    EXPECT_EQ(record.file(), QStringLiteral("/nonexistent/f.ttf"));
    EXPECT_EQ(record.existsSync(), false);

    // A record without a file name answers nullopt, not false: there is no file to ask about,
    // which differs from a file that is missing.
    LvFontFamily noFile({.fontFamily = QStringLiteral("f")});
    EXPECT_EQ(noFile.file(), std::nullopt);
    EXPECT_EQ(noFile.existsSync(), std::nullopt);
    EXPECT_FALSE(noFile.loadFont());
}

TEST(FontFamilyFileTest, HostileFileNamesReadNothingOutsideTheFontFolder)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString fonts = root.filePath(QStringLiteral("fonts"));
    ASSERT_TRUE(QDir().mkpath(fonts));
    // A real font one level above the fonts folder: every name below would reach it if joined.
    QFile outside(root.filePath(QStringLiteral("x.ttf")));
    // The font has to be a real one, as a file that failed to parse would be refused anyway and
    // would hide that it had been reached.
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(systemFont("DejaVuSans.ttf"));
    outside.close();

    // Covers parent steps, percent-encoded slashes and backslashes, a drive letter and an empty
    // name.
    for (const char *name : {"x.ttf/..", "../x.ttf", "%2F..%2Fx.ttf", "..%2Fx.ttf", "..%5C..%5Cx.ttf", "C:x.ttf", ""}) {
        LvFontFamily record({.fontFamily = QStringLiteral("hostile"), .fileName = QString::fromLatin1(name)});
        EXPECT_FALSE(record.existsSyncPath(fonts)) << name;
        // The name itself is refused, so there is no path at all, even though the folder was set
        // by the check just before.
        EXPECT_EQ(record.file(), std::nullopt) << name;
        EXPECT_FALSE(loadAndWait(record, fonts)) << name;
        // Without a loaded font the style falls back to the family's own name.
        EXPECT_EQ(record.styleFamily(), QStringLiteral("hostile"));
    }
    // The refused loads must not have created anything in the folder either.
    EXPECT_EQ(QDir(fonts).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST(FontFamilyLoadTest, FileInTheFolderIsRegisteredUnderTheRecordsAlias)
{
    QTemporaryDir fonts;
    // The record takes the name of a generic family on purpose: registering the file under that
    // name would change the font of every other text that uses it.
    LvFontFamily record({.fontFamily = QStringLiteral("monospace"), .fileName = QStringLiteral("mono.ttf")});
    // The file is not there yet. This failure must not be remembered, because the same record is
    // loaded again below.
    EXPECT_FALSE(loadAndWait(record, fonts.path()));
    EXPECT_FALSE(record.loaded());

    // The host downloads the file later: the next load finds it.
    QFile file(fonts.filePath(QStringLiteral("mono.ttf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(systemFont("DejaVuSansMono.ttf"));
    file.close();
    // Measured before the load, to be compared with the width after it.
    const double before = widthOf(QStringLiteral("monospace"), QStringLiteral("iiii"));
    EXPECT_TRUE(loadAndWait(record, fonts.path()));
    EXPECT_TRUE(record.loaded());
    // Text is laid out with the alias, while fontFamily() keeps the name the label was saved with.
    EXPECT_NE(record.styleFamily(), QStringLiteral("monospace"));
    EXPECT_EQ(record.fontFamily(), QStringLiteral("monospace"));
    // The generic family other labels use is untouched.
    EXPECT_EQ(widthOf(QStringLiteral("monospace"), QStringLiteral("iiii")), before);
}

TEST(FontFamilyLoadTest, RecordsNamingOneFileShareItsAliasUntilTheFileChanges)
{
    QTemporaryDir fonts;
    const QString path = fonts.filePath(QStringLiteral("shared.ttf"));
    // Closes the file on return, so the whole font is on disk before a record loads it.
    const auto writeFont = [&path](const char *system) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(systemFont(system));
    };
    // Gives a new record each time, so that nothing an earlier load stored in a record can decide
    // the outcome.
    const auto recordOfTheFile = [] {
        return std::make_unique<LvFontFamily>(
            LvFontFamily::Fields{.fontFamily = QStringLiteral("Shared"), .fileName = QStringLiteral("shared.ttf")});
    };
    writeFont("DejaVuSansMono.ttf");
    const auto first = recordOfTheFile();
    const auto second = recordOfTheFile();
    EXPECT_TRUE(loadAndWait(*first, fonts.path()));
    EXPECT_TRUE(loadAndWait(*second, fonts.path()));
    EXPECT_EQ(second->styleFamily(), first->styleFamily());

    // A download that replaces the file gives the records made after it the new font.
    writeFont("DejaVuSans.ttf");
    const auto afterDownload = recordOfTheFile();
    EXPECT_TRUE(loadAndWait(*afterDownload, fonts.path()));
    // The path is the same but the content is not, so the alias can't depend on the path alone.
    // The first record keeps its alias and still measures as the monospaced font, more than 1.5
    // times as wide.
    EXPECT_NE(afterDownload->styleFamily(), first->styleFamily());
    EXPECT_LT(widthOf(afterDownload->styleFamily(), QStringLiteral("iiii")) * 1.5,
              widthOf(first->styleFamily(), QStringLiteral("iiii")));

    // A file that went away loads nothing.
    ASSERT_TRUE(QFile::remove(path));
    // The font registered from this path earlier must not stand in for the missing file.
    const auto afterRemoval = recordOfTheFile();
    EXPECT_FALSE(loadAndWait(*afterRemoval, fonts.path()));

    // A file that is not a font, or is larger than a font may be, is refused and says why.
    DebugCapture debug;
    {
        // The inner block closes the file before it is loaded; otherwise the text might still be
        // in the buffer.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a font");
    }
    EXPECT_FALSE(loadAndWait(*recordOfTheFile(), fonts.path()));
    ASSERT_FALSE(debug.lines().isEmpty());
    EXPECT_TRUE(debug.lines().constLast().contains(QStringLiteral("rejected"))) << debug.lines().constLast().toStdString();
    {
        QFile file(path);
        // One byte over the limit. The reason given differs from the one above, which shows that
        // the size was what decided.
        ASSERT_TRUE(file.resize(LvFontFamily::maxFontBytes + 1)); // sparse: nothing is written
    }
    EXPECT_FALSE(loadAndWait(*recordOfTheFile(), fonts.path()));
    EXPECT_TRUE(debug.lines().constLast().contains(QStringLiteral("larger than"))) << debug.lines().constLast().toStdString();
}

TEST(FontFamilyLoadTest, CarriedBytesAreUsedWithoutLookingAtTheFolder)
{
    const auto mono = LvFontFamily::fromJson(recordWithBytes("Mono Fixture", systemFont("DejaVuSansMono.ttf")));
    const auto sans = LvFontFamily::fromJson(recordWithBytes("Sans Fixture", systemFont("DejaVuSans.ttf")));
    // The folder doesn't exist, so a load that looked there first would fail.
    EXPECT_TRUE(loadAndWait(*mono, QStringLiteral("/nonexistent")));
    EXPECT_TRUE(loadAndWait(*sans, QStringLiteral("/nonexistent")));
    const double monoWidth = widthOf(mono->styleFamily(), QStringLiteral("iiii"));
    const double sansWidth = widthOf(sans->styleFamily(), QStringLiteral("iiii"));
    EXPECT_GT(monoWidth, sansWidth * 1.5);
    // In a monospaced font i and M are equally wide, which proves that the alias leads to the
    // carried font and not to a proportional fallback.
    EXPECT_NEAR(monoWidth, widthOf(mono->styleFamily(), QStringLiteral("MMMM")), 0.01);

    // The same font carried by another record is registered once and shares the alias.
    const auto again = LvFontFamily::fromJson(recordWithBytes("Other Name", systemFont("DejaVuSansMono.ttf")));
    // The alias follows the bytes, not the family's name, so a different name gives the same
    // alias.
    EXPECT_TRUE(again->loadFont());
    EXPECT_EQ(again->styleFamily(), mono->styleFamily());
}

TEST(FontFamilyLoadTest, RejectedDataStaysUnloadedAndSaysWhy)
{
    DebugCapture debug;
    // These bytes decode well but are no font. The record stays unloaded, keeps its own family for
    // styles, and the reason goes to the debug output.
    LvFontFamily record({.fontFamily = QStringLiteral("broken"), .familyBytes = QByteArray("not a font")});
    EXPECT_FALSE(loadAndWait(record, QString()));
    EXPECT_FALSE(record.loaded());
    EXPECT_EQ(record.styleFamily(), QStringLiteral("broken"));
    ASSERT_FALSE(debug.lines().isEmpty());
    EXPECT_TRUE(debug.lines().constLast().contains(QStringLiteral("rejected"))) << debug.lines().constLast().toStdString();

    // One byte over the limit, held in memory this time: carried bytes are bound by the same limit
    // as files.
    LvFontFamily huge({.fontFamily = QStringLiteral("huge"), .familyBytes = QByteArray(LvFontFamily::maxFontBytes + 1, 'x')});
    EXPECT_FALSE(huge.loadFont());
    EXPECT_TRUE(debug.lines().constLast().contains(QStringLiteral("larger than")));
}

TEST(FontFamilyLoadTest, DefaultFamilyIsTheShippedCjkFont)
{
    DebugCapture debug;
    const TextStyle style{.fontSize = 40, .family = FontRegistry::defaultFamily()};
    // The default family has to be ready without a single message, such as one about a font that
    // failed to load.
    EXPECT_EQ(debug.lines(), QStringList());
    // The font is built in as a resource. The size check would catch a stub or a cut-down file in
    // its place.
    EXPECT_GT(QFileInfo(QStringLiteral(":/fonts/wqy-microhei.ttc")).size(), 4'000'000);
    const QFont font = style.font();
    const QFontMetricsF metrics(font);
    // A glyph check as well as a name check: the family has to hold Chinese characters itself,
    // without another font filling in.
    EXPECT_TRUE(metrics.inFont(QChar(0x6587))); // 文
    EXPECT_TRUE(QFontInfo(font).family().startsWith(QStringLiteral("WenQuanYi Micro Hei")))
        << QFontInfo(font).family().toStdString();
    // The default family must be found without an entry in Qt's substitution table, which is
    // shared by the whole process.
    EXPECT_EQ(QFont::substitutes(FontRegistry::defaultFamily()).join(u',').toStdString(), "");
}

// The preview makes its pages on a worker thread, which meets a label's fonts for the first time
// while the window lays out text in fonts registered before.
TEST(FontRegistryThreadTest, RegistrationOnOneThreadNeverDisturbsLookupsOnAnother)
{
    // Registered before the worker starts, so the main thread's look-ups are of fonts already
    // known.
    const auto mono = LvFontFamily::fromJson(recordWithBytes("Mono Fixture", systemFont("DejaVuSansMono.ttf")));
    ASSERT_TRUE(mono->loadFont());
    struct Case
    {
        QString family;
        QString face;
    };
    // Each alias or family with the face that it must lead to.
    const Case cases[] = {{mono->styleFamily(), QStringLiteral("DejaVu Sans Mono")},
                          {FontRegistry::defaultFamily(), QStringLiteral("WenQuanYi Micro Hei")}};
    // Both checks are needed: the font must ask for exactly the one face, and the font Qt then
    // picks must be that face and not a fallback.
    const auto resolvesTo = [](const QString &family, const QString &face) {
        const QFont font = TextStyle{.family = family}.font();
        return font.families() == QStringList{face} && QFontInfo(font).family() == face;
    };

    // Bytes added past the end of the font's tables change its hash, not its face: every copy is a
    // new registration under an alias of its own.
    const QByteArray serif = systemFont("DejaVuSerif.ttf");
    constexpr int registrations = 24;
    // Atomic because the worker clears it while the main thread reads it. The counter beside it
    // can be a plain int: only the worker changes it, and it is read after join().
    std::atomic<bool> registering = true;
    int newWrong = 0;
    std::thread worker([&] {
        for (int i = 0; i < registrations; ++i) {
            // The number at the end makes each copy's bytes unique, so all 24 calls register a
            // font instead of finding an earlier one. The worker also looks up each new alias at
            // once.
            const std::optional<QString> alias = FontRegistry::registerFont(serif + "copy " + QByteArray::number(i));
            if (!alias || !resolvesTo(*alias, QStringLiteral("DejaVu Serif")))
                ++newWrong;
        }
        registering = false;
    });
    int lookups = 0;
    int wrong = 0;
    // The body runs at least once, so some look-ups are made even if the worker has already
    // finished. Mismatches are counted, not asserted one by one, so a failure is reported once
    // with its total.
    do {
        for (const Case &c : cases) {
            ++lookups;
            if (!resolvesTo(c.family, c.face))
                ++wrong;
        }
    } while (registering);
    // Must come before the counts are checked, as it is what makes the worker's last writes
    // visible here.
    worker.join();
    EXPECT_EQ(wrong, 0) << "of " << lookups << " look-ups";
    EXPECT_EQ(newWrong, 0) << "of " << registrations << " new registrations";
    // Every thread reads the toolkit's substitution table when it resolves a font: none writes it.
    EXPECT_EQ(QFont::substitutions().join(u',').toStdString(), "");
}
