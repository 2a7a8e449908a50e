// The template database on a real SQLite file, checked from outside with the sqlite3 command.
#include "AppDataFixture.h"

#include "CacheDBUtil.h"
#include "CacheHelper.h"
#include "ShareUtil.h"
#include "TemplateFile.h"
#include "TimeUtil.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// Fixed moments in UTC, so the expected timestamps do not depend on the machine's clock or zone.
// Parts left out mean midnight.
QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), QTimeZone::utc());
}

// Puts templates on disk and in the database the way the application does, then reads them back as
// lists of titles.
class TemplateDatabaseTest : public AppDataTest
{
protected:
    // Writes a template file and inserts its row, as saving in the editor does.
    qint64 save(const QString &title, double width = 40.0, double height = 30.0, std::optional<qint64> timestamp = {},
                bool record = false)
    {
        // The path is derived from the title and the record flag, so tests can ask for the same
        // path again later. Two titles that clean up to the same file name would share a file.
        const QString path = CacheDBUtil::templateFilePath(title, record);
        // EXPECT and not ASSERT, because a fatal assertion needs a function returning void and
        // this one returns the row id.
        EXPECT_TRUE(TemplateFile::write(path, TemplateBean{.title = title, .width = width, .height = height}));
        // Without a timestamp the row gets the time of the application's clock, which a test can
        // fix through TimeUtil::setClock. Tests that check the order of rows pass their own
        // timestamps.
        return CacheDBUtil::insertTemplate(
            {.filePath = path, .title = title, .width = width, .height = height, .record = record, .timestamp = timestamp});
    }

    QStringList titles(const DbTemplateQuery &query = {}, qint64 offset = 0)
    {
        // Returns one page starting at the given row, so at most eight titles. A test with more
        // rows has to ask again with a higher offset.
        QStringList result;
        for (const TemplateBean &bean : CacheDBUtil::queryTemplates(offset, query))
            result.append(bean.title);
        return result;
    }
};

} // namespace

TEST_F(TemplateDatabaseTest, SchemaSeenFromOutside)
{
    // Has to come before any query, since the page count on the next line opens the database and
    // creates the file.
    EXPECT_FALSE(QFile::exists(CacheDBUtil::databasePath())) << "the file is opened at the first query";
    EXPECT_EQ(CacheDBUtil::queryTemplateTotalPage(), 1);
    EXPECT_EQ(sqliteCommand(QStringLiteral("PRAGMA user_version")), QStringLiteral("1"));
    // One line per column: position, name, type and the not-null flag. A column added, moved or
    // made nullable fails here for both tables, which share this layout.
    const QString columns = QStringLiteral(
        "0|id|INTEGER|1\n1|title|TEXT|1\n2|fileDir|TEXT|1\n3|fileName|TEXT|1\n4|fileInternal|INTEGER|1\n5|timestamp|INTEGER|1\n"
        "6|width|REAL|1\n7|height|REAL|1\n8|saveNet|INTEGER|1\n9|saveNetErrorTimes|INTEGER|1\n10|netId|TEXT|1");
    for (const char *table : {"template", "record"}) {
        // The column notnull is quoted because NOTNULL is a keyword in SQLite.
        EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT cid, name, type, \"notnull\" FROM pragma_table_info('%1')").arg(QLatin1String(table))),
                  columns)
            << table;
        EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT pk FROM pragma_table_info('%1') WHERE name = 'id'").arg(QLatin1String(table))),
                  QStringLiteral("1"));
    }
    // With AUTOINCREMENT SQLite does not hand out the id of a deleted row again, so an old id held
    // somewhere cannot come to mean another template.
    EXPECT_TRUE(sqliteCommand(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'template'")).contains(u"AUTOINCREMENT"));
}

TEST_F(TemplateDatabaseTest, RowsCrossBetweenTheApplicationAndTheSqlite3Command)
{
    // Fixes the clock, as save() is called without a timestamp and the row's time is compared to
    // the millisecond.
    TimeUtil::setClock([] { return utc(2026, 3, 5, 10); });
    const qint64 id = save(QStringLiteral("Shelf"), 50.0, 30.0);
    ASSERT_GT(id, 0);
    // quote() prints an empty text as '' and a missing value as NULL, which would look the same in
    // plain output.
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT id, title, fileName, fileInternal, timestamp, width, height, saveNet, "
                                     "saveNetErrorTimes, quote(netId) FROM template")),
              QStringLiteral("%1|Shelf|Shelf.vqz|1|%2|50.0|30.0|0|0|''").arg(id).arg(utc(2026, 3, 5, 10).toMSecsSinceEpoch()));
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT fileDir FROM template")), CacheDBUtil::templateFileDir());

    const QString outside = home() + QStringLiteral("/outside.vqz");
    ASSERT_TRUE(TemplateFile::write(outside, TemplateBean{.title = QStringLiteral("From file"), .description = QStringLiteral("d")}));
    // The timestamp lies far after the fixed clock, so this row sorts first. An INSERT prints
    // nothing, so the empty result shows that the command raised no message.
    EXPECT_EQ(sqliteCommand(QStringLiteral("INSERT INTO template (title, fileDir, fileName, fileInternal, timestamp, width, height, "
                                     "saveNet, saveNetErrorTimes, netId) VALUES ('Typed in', '%1', 'outside.vqz', 0, 9999999999999, "
                                     "10.0, 20.0, 2, 0, 'n-1')")
                          .arg(home())),
              QString());
    const QList<TemplateBean> listed = CacheDBUtil::queryTemplates(0);
    ASSERT_EQ(listed.size(), 2);
    // A listed record is merged from two sources: title, cloud id and path come from the row,
    // while the description exists just in the file.
    EXPECT_EQ(listed[0].title, QStringLiteral("Typed in")) << "newest first, and the row's title wins";
    EXPECT_EQ(listed[0].description, QStringLiteral("d"));
    EXPECT_EQ(listed[0].id, QStringLiteral("n-1"));
    EXPECT_EQ(listed[0].db_filePath, outside);
    EXPECT_EQ(listed[0].db_local, 1);
    // The row id is handed out as text in db_id, and the display time is formatted from the row's
    // timestamp.
    EXPECT_EQ(listed[1].db_id, QString::number(id));
    EXPECT_EQ(listed[1].displayTime, TimeUtil::time_yyyy_MM_dd_HH_mm_ss(utc(2026, 3, 5, 10).toMSecsSinceEpoch()));
}

TEST_F(TemplateDatabaseTest, TitleFilterAndDayRange)
{
    // Midnight in UTC. The ranges below expect the day to end 86,400,000 ms later, which holds
    // where the local day is the UTC day, because the range follows local days.
    const qint64 day = utc(2026, 3, 5).toMSecsSinceEpoch();
    save(QStringLiteral("axb"), 10, 10, day + 1000);
    save(QStringLiteral("a_b"), 10, 10, day + 2000);
    save(QStringLiteral("abb-wide"), 50, 20, day + 3000);
    // The last millisecond of the day, followed by the first of the next day and the last of the
    // day before. An end off by one in either direction changes the expected lists.
    save(QStringLiteral("tall"), 20, 50.0, day + 86'399'999);
    save(QStringLiteral("next day"), 30, 30, day + 86'400'000);
    save(QStringLiteral("it's; DROP TABLE template;--"), 30, 30, day - 1);
    save(QStringLiteral("100%"), 30, 30, day - 2);

    // The title is matched as an SQL LIKE pattern, so "_" stands for any character: "a_b" also
    // finds "axb" and the start of "abb-wide". "%" finds all seven rows. A number is compared with
    // the sizes too, so "50" finds the row 50 wide and the row 50 high. Start and end both name a
    // day by its first moment, so the same value twice covers that whole day.
    const struct
    {
        const char *title;
        std::optional<qint64> start;
        std::optional<qint64> end;
        QStringList expected;
    } rows[] = {
        {"a_b", {}, {}, {QStringLiteral("abb-wide"), QStringLiteral("a_b"), QStringLiteral("axb")}},
        {"50", {}, {}, {QStringLiteral("tall"), QStringLiteral("abb-wide")}},
        {"50.0", {}, {}, {QStringLiteral("tall"), QStringLiteral("abb-wide")}},
        {"'", {}, {}, {QStringLiteral("it's; DROP TABLE template;--")}},
        {"; DROP TABLE template;--", {}, {}, {QStringLiteral("it's; DROP TABLE template;--")}},
        {"%", {}, {}, {QStringLiteral("next day"), QStringLiteral("tall"), QStringLiteral("abb-wide"), QStringLiteral("a_b"),
                       QStringLiteral("axb"), QStringLiteral("it's; DROP TABLE template;--"), QStringLiteral("100%")}},
        {"", day, day, {QStringLiteral("tall"), QStringLiteral("abb-wide"), QStringLiteral("a_b"), QStringLiteral("axb")}},
        {"x", day, day, {QStringLiteral("axb")}},
        {"", day + 86'400'000, {}, {QStringLiteral("next day")}},
        {"", {}, day - 86'400'000, {QStringLiteral("it's; DROP TABLE template;--"), QStringLiteral("100%")}},
        {"nothing", {}, {}, {}},
    };
    for (const auto &row : rows) {
        // A bound left empty leaves that side of the range open.
        const DbTemplateQuery query{.title = QString::fromUtf8(row.title), .timestamp_start = row.start, .timestamp_end = row.end};
        EXPECT_EQ(titles(query), row.expected) << row.title;
        // The count takes the same filter as the list, and a filter without hits still has one
        // page.
        EXPECT_EQ(CacheDBUtil::queryTemplateTotalPage(query), 1) << row.title;
    }
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT count(*) FROM template")), QStringLiteral("7")) << "the quote was only data";
}

// A day range ends where the next local day starts, also on the days the clock changes: the
// 25-hour day keeps its last hour, the 23-hour day takes none of the next day's first.
TEST_F(TemplateDatabaseTest, DayRangeFollowsTheLocalDayAcrossClockChanges)
{
    // Checked before TZ is touched, so a stop here leaves the environment as it was.
    ASSERT_TRUE(QTimeZone(QByteArrayLiteral("Europe/Berlin")).isValid()) << "time zone data missing";
    // qgetenv gives a null array when the variable is not set, which differs from one set to
    // nothing. The restore at the end depends on that difference.
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take up the new TZ value; without it local times could still be computed
    // in the old zone.
    tzset();
    const auto local = [](int month, int day, int hour, int minute) {
        return QDateTime(QDate(2026, month, day), QTime(hour, minute)).toMSecsSinceEpoch();
    };
    // Adding 24 hours to the start of a day would go wrong both times. From 00:00 on 25 October it
    // ends at 23:00 the same day and loses the row at 23:30. From 00:00 on 29 March it ends at
    // 01:00 on the 30th and takes in the row at 00:30.
    save(QStringLiteral("autumn late"), 10, 10, local(10, 25, 23, 30));
    save(QStringLiteral("autumn next"), 10, 10, local(10, 26, 0, 30));
    save(QStringLiteral("spring late"), 10, 10, local(3, 29, 23, 30));
    save(QStringLiteral("spring next"), 10, 10, local(3, 30, 0, 30));
    const auto titlesOf = [this](int month, int day) {
        // startOfDay() gives the first moment of the day in the zone set above. It serves as start
        // and end, because the query finds the end of the last day itself.
        const qint64 start = QDate(2026, month, day).startOfDay().toMSecsSinceEpoch();
        return titles(DbTemplateQuery{.timestamp_start = start, .timestamp_end = start});
    };
    // These checks are not fatal, so the test goes on to restore the zone even when one of them
    // fails.
    EXPECT_EQ(titlesOf(10, 25), QStringList{QStringLiteral("autumn late")}) << "the 25-hour day";
    EXPECT_EQ(titlesOf(3, 29), QStringList{QStringLiteral("spring late")}) << "the 23-hour day";
    // The zone belongs to the whole process, so later tests would inherit Berlin time without
    // this.
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}

TEST_F(TemplateDatabaseTest, PagesOfEightNewestFirst)
{
    EXPECT_TRUE(CacheDBUtil::queryTemplates(0).isEmpty());
    EXPECT_EQ(CacheDBUtil::queryTemplateTotalPage(), 1) << "an empty table has one page";
    // The timestamps 1 to 8 fix the order: t8 is the newest and t1 the oldest.
    for (int i = 1; i <= 8; ++i)
        save(QStringLiteral("t%1").arg(i), 10, 10, i);
    // Eight rows fill one page exactly, and the ninth opens the second. A count of rows / 8 + 1
    // would already give 2 here.
    EXPECT_EQ(CacheDBUtil::queryTemplateTotalPage(), 1);
    save(QStringLiteral("t9"), 10, 10, 9);
    EXPECT_EQ(CacheDBUtil::queryTemplateTotalPage(), 2);
    EXPECT_EQ(titles({}, 0).first(), QStringLiteral("t9"));
    EXPECT_EQ(titles({}, 0).size(), 8);
    // The offset counts rows, not pages: 8 skips t9 to t2 and leaves t1.
    EXPECT_EQ(titles({}, 8), QStringList{QStringLiteral("t1")});
    EXPECT_EQ(CacheDBUtil::queryTemplateTotalPage({.record = true}), 1) << "the other table is separate";
    save(QStringLiteral("printed"), 10, 10, 1, true);
    const QList<TemplateBean> records = CacheDBUtil::queryTemplates(0, {.record = true});
    ASSERT_EQ(records.size(), 1);
    EXPECT_TRUE(records[0].printRecord);
    // Print records have their own folder as well as their own table, so a template and a record
    // of one title do not share a file.
    EXPECT_EQ(records[0].db_filePath, CacheDBUtil::templateFileDir(true) + QStringLiteral("/printed.vqz"));
}

TEST_F(TemplateDatabaseTest, UpdateMovesTheRowUpAndUploadStateComesFromTheRow)
{
    const qint64 first = save(QStringLiteral("first"), 10, 10, 1);
    save(QStringLiteral("second"), 10, 10, 2);
    TimeUtil::setClock([] { return utc(2026, 3, 5); });
    // Returns the number of rows changed. The update also stamps the row with the clock's time,
    // which lifts "first" with its old timestamp of 1 above "second".
    EXPECT_EQ(CacheDBUtil::updateTemplate(first, {.saveNet = 2, .netId = QStringLiteral("cloud-1")}), 1);
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT saveNet, netId, timestamp FROM template WHERE id = %1").arg(first)),
              QStringLiteral("2|cloud-1|%1").arg(utc(2026, 3, 5).toMSecsSinceEpoch()));
    // An unknown id is no error, it just changes no row.
    EXPECT_EQ(CacheDBUtil::updateTemplate(999, {.width = 1.0}), 0);

    // The file says uploaded; the row, reset by a save while signed out, says pending.
    const QString path = CacheDBUtil::templateFilePath(QStringLiteral("first"));
    ASSERT_TRUE(TemplateFile::write(path, TemplateBean{.db_saveNet = 2, .title = QStringLiteral("first")}));
    // netId is not given and so stays "cloud-1"; the search by cloud id further down relies on it.
    EXPECT_EQ(CacheDBUtil::updateTemplate(first, {.saveNet = 0, .saveNetErrorTimes = 1}), 1);
    // An empty cloud id makes the search go by row id.
    const std::optional<TemplateBean> one = CacheDBUtil::queryOneTemplate(QString(), QString::number(first));
    ASSERT_TRUE(one.has_value());
    // The file was written with db_saveNet 2 and the row holds 0, so the row decides whether an
    // upload is still due.
    EXPECT_EQ(one->db_saveNet, 0);
    EXPECT_EQ(one->db_saveNetErrorTimes, 1);
    const QList<TemplateBean> pending = CacheDBUtil::querySaveNetTemplates();
    // Both rows have saveNet 0: "second" since its insert, "first" since the reset above.
    EXPECT_EQ(pending.size(), 2);

    EXPECT_EQ(CacheDBUtil::queryOneTemplate(QStringLiteral("cloud-1"))->title, QStringLiteral("first"));
    EXPECT_FALSE(CacheDBUtil::queryOneTemplate(QStringLiteral("cloud-1"), QStringLiteral("abc")).has_value())
        << "a non-numeric row id looks for row 0";
    // With neither a cloud id nor a row id nothing is found, rather than some first row.
    EXPECT_FALSE(CacheDBUtil::queryOneTemplate(QString()).has_value());
    // Folder, internal flag and file name all have to match. The same file asked for with the flag
    // false is not found below.
    const std::optional<TemplateBean> byFile =
        CacheDBUtil::queryOneTemplateFile(CacheDBUtil::templateFileDir(), true, QStringLiteral("second.vqz"));
    ASSERT_TRUE(byFile.has_value());
    EXPECT_EQ(byFile->title, QStringLiteral("second"));
    EXPECT_FALSE(CacheDBUtil::queryOneTemplateFile(CacheDBUtil::templateFileDir(), false, QStringLiteral("second.vqz")).has_value());
    // A second row for the file of "second" makes the search by file ambiguous. An empty result
    // keeps a caller from changing the wrong row.
    CacheDBUtil::insertTemplate({.filePath = CacheDBUtil::templateFilePath(QStringLiteral("second")), .title = QStringLiteral("twin")});
    EXPECT_FALSE(CacheDBUtil::queryOneTemplateFile(CacheDBUtil::templateFileDir(), true, QStringLiteral("second.vqz")).has_value())
        << "two rows for one file: none";

    EXPECT_TRUE(TemplateFile::findFileDirName(CacheDBUtil::templateFileDir(), QStringLiteral("second.vqz")));
    EXPECT_FALSE(TemplateFile::findFileDirName(CacheDBUtil::templateFileDir(), QStringLiteral("third.vqz")));
    // An empty folder name finds nothing, and neither does a name containing a path, so the lookup
    // stays within the folder it was given.
    EXPECT_FALSE(TemplateFile::findFileDirName(QString(), QStringLiteral("second.vqz")));
    EXPECT_FALSE(TemplateFile::findFileDirName(CacheDBUtil::templateFileDir(), QStringLiteral("../template/second.vqz")));
}

TEST(TemplateRowTest, TextJsonEqualityAndHash)
{
    const Template row{.id = 4, .title = QStringLiteral("T"), .fileDir = QStringLiteral("/d"), .fileName = QStringLiteral("T.vqz"),
                       .fileInternal = true, .timestamp = 9, .width = 40.0, .height = 30.5, .saveNet = 2, .netId = QStringLiteral("n")};
    // Whole decimals print as 40.0 here and in the JSON below, so the text shows which fields are
    // decimals. The comparison is exact, so the order of the fields counts as well.
    EXPECT_EQ(row.toString(), QStringLiteral("Template(id: 4, title: T, fileDir: /d, fileName: T.vqz, fileInternal: true, timestamp: 9, "
                                             "width: 40.0, height: 30.5, saveNet: 2, saveNetErrorTimes: 0, netId: n)"));
    EXPECT_EQ(jsontext::encode(row.toJson()), R"({"id":4,"title":"T","fileDir":"/d","fileName":"T.vqz","fileInternal":true,)"
                                              R"("timestamp":9,"width":40.0,"height":30.5,"saveNet":2,"saveNetErrorTimes":0,"netId":"n"})");
    Template other = row;
    EXPECT_EQ(other, row);
    EXPECT_EQ(qHash(other), qHash(row));
    // Changes one late field to show that comparison and hash both include it. A field missing
    // from the hash would still be legal, so just this check would notice.
    other.saveNetErrorTimes = 1;
    EXPECT_NE(other, row);
    EXPECT_NE(qHash(other), qHash(row));
    // A companion keeps "not given" apart from a value: saveNet 0 prints as 0, while the untouched
    // fields print as absent. Treating 0 as absent would make it impossible to reset a field to
    // zero.
    const TemplatesCompanion partial{.id = 4, .saveNet = 0};
    EXPECT_EQ(partial.toString(),
              QStringLiteral("TemplatesCompanion(id: 4, title: absent, fileDir: absent, fileName: absent, fileInternal: absent, "
                             "timestamp: absent, width: absent, height: absent, saveNet: 0, saveNetErrorTimes: absent, netId: absent)"));
}

TEST_F(TemplateDatabaseTest, BrokenFilesMarkOnlyTheirOwnRecord)
{
    // The timestamps fall from 3 to 0, so the list below comes back in the order saved. The 41 by
    // 42 size belongs to "gone" alone, which shows where the size comes from once its file is
    // deleted.
    save(QStringLiteral("good"), 10, 10, 3);
    save(QStringLiteral("gone"), 41, 42, 2);
    save(QStringLiteral("garbage"), 10, 10, 1);
    save(QStringLiteral("bad base64"), 10, 10, 0);
    // Three kinds of damage: the file is missing, its text is no JSON, or it is valid JSON holding
    // bytes that are not base64.
    QFile::remove(CacheDBUtil::templateFilePath(QStringLiteral("gone")));
    CacheHelper::writeFile(CacheDBUtil::templateFilePath(QStringLiteral("garbage")), QStringLiteral("{not json"));
    CacheHelper::writeFile(CacheDBUtil::templateFilePath(QStringLiteral("bad base64")), QStringLiteral(R"({"printDataString":"**"})"));

    const QList<TemplateBean> listed = CacheDBUtil::queryTemplates(0);
    // Broken records stay in the list, flagged, so they do not vanish from view and the rest are
    // still shown.
    ASSERT_EQ(listed.size(), 4);
    EXPECT_FALSE(listed[0].localFileError);
    EXPECT_TRUE(listed[1].localFileError);
    // Without a readable file, size, title and time are filled in from the row.
    EXPECT_DOUBLE_EQ(listed[1].width, 41.0);
    EXPECT_DOUBLE_EQ(listed[1].height, 42.0);
    EXPECT_EQ(listed[1].title, QStringLiteral("gone"));
    EXPECT_EQ(listed[1].db_ctimestamp, 2);
    EXPECT_TRUE(listed[2].localFileError);
    EXPECT_TRUE(listed[3].localFileError);
    const QList<TemplateBean> pending = CacheDBUtil::querySaveNetTemplates();
    // All four rows have saveNet 0 and would be due by that alone. The three flagged ones are left
    // out because there is no content to send.
    ASSERT_EQ(pending.size(), 1) << "the upload queue skips broken files";
    EXPECT_EQ(pending[0].title, QStringLiteral("good"));
}

TEST_F(TemplateDatabaseTest, RenameChecksTheRowAndNeverOverwrites)
{
    const qint64 shelf = save(QStringLiteral("Shelf"));
    save(QStringLiteral("Taken"));
    const QString shelfPath = CacheDBUtil::templateFilePath(QStringLiteral("Shelf"));
    const QString takenPath = CacheDBUtil::templateFilePath(QStringLiteral("Taken"));
    // Read before the rename is tried, to prove afterwards that the other template's file was not
    // replaced. The lambda closes the file again on return.
    const QByteArray takenBytes = [&] {
        QFile file(takenPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const QString id = QString::number(shelf);

    // The target name exists already, so the call gives -1 and both files stay where they are.
    EXPECT_EQ(CacheDBUtil::updateTemplateTitle(id, shelfPath, QStringLiteral("Taken")), -1);
    EXPECT_TRUE(QFile::exists(shelfPath));
    QFile taken(takenPath);
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), takenBytes);
    // A rename needs a row to go with the file. Without an id, or with one that has no row, the
    // file must not move, or the database would lose track of it.
    EXPECT_EQ(CacheDBUtil::updateTemplateTitle(QString(), shelfPath, QStringLiteral("New")), -1);
    EXPECT_EQ(CacheDBUtil::updateTemplateTitle(QStringLiteral("999"), shelfPath, QStringLiteral("New")), -1);
    EXPECT_TRUE(QFile::exists(shelfPath)) << "a missing row moves nothing";
    // The id is that of "Shelf" but the path is that of "Taken". Moving it would leave the row of
    // "Taken" pointing at nothing.
    EXPECT_EQ(CacheDBUtil::updateTemplateTitle(id, takenPath, QStringLiteral("New")), -1) << "the row names another file";
    EXPECT_TRUE(QFile::exists(takenPath));

    EXPECT_EQ(CacheDBUtil::updateTemplateTitle(id, shelfPath, QStringLiteral("../Shelf/2")), 1);
    const QString renamed = CacheDBUtil::templateFileDir() + QStringLiteral("/.._Shelf_2.vqz");
    EXPECT_TRUE(QFile::exists(renamed));
    EXPECT_FALSE(QFile::exists(shelfPath));
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT title, fileName FROM template WHERE id = %1").arg(shelf)),
              QStringLiteral("../Shelf/2|.._Shelf_2.vqz"));

    // With its file gone the template cannot be renamed, but its row stays and is returned with
    // the error flag.
    QFile::remove(renamed);
    EXPECT_EQ(CacheDBUtil::updateTemplateTitle(id, renamed, QStringLiteral("Again")), -1) << "the file is missing";
    const std::optional<TemplateBean> broken = CacheDBUtil::queryOneTemplate(QString(), id);
    ASSERT_TRUE(broken.has_value());
    EXPECT_TRUE(broken->localFileError);
}

TEST_F(TemplateDatabaseTest, TitleCheckFindsTheFileASaveWrites)
{
    save(QStringLiteral("a/b"));
    const QString folder = CacheDBUtil::templateFileDir();
    // The slash became an underscore, so the title did not create a subfolder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("a_b.vqz")});
    // Different titles can end in one file: "a:b", "a?b" and "a_b" all become a_b.vqz. A check
    // that compared titles would call them free, and the save would then overwrite the file. "ab"
    // and "a/b/c" give other names and are free.
    const struct
    {
        const char *title;
        bool taken;
    } rows[] = {{"a/b", true}, {"a:b", true}, {"a\\b", true}, {"a?b", true}, {"a_b", true}, {"ab", false}, {"a/b/c", false}};
    for (const auto &row : rows) {
        const QString title = QString::fromUtf8(row.title);
        EXPECT_EQ(TemplateFile::findFileDirName(folder, TemplateFile::fileName(title)), row.taken) << row.title;
        // The save path has to be built with the same fileName() that the check uses, otherwise
        // the two could disagree about what is taken.
        EXPECT_EQ(CacheDBUtil::templateFilePath(title), folder + QLatin1Char('/') + TemplateFile::fileName(title)) << row.title;
    }
}

// The file name of a title under each platform's rules: Windows opens a device for CON, NUL, COM1...
// whatever follows, and drops dots and blanks at a name's end; elsewhere the title stays as it is.
TEST_F(TemplateDatabaseTest, TitlesBecomeFileNamesThePlatformKeepsAsWritten)
{
    // On Windows the part before the first dot is compared with the device names regardless of
    // case and of blanks at its end, and gets an underscore: "Nul.backup" becomes "Nul_.backup".
    // Each dot or blank at the end of the title is replaced by one, so "Shelf. ." ends in three.
    // "Console" and "COM10" merely begin like a device and stay.
    const struct
    {
        const char *title;
        const char *windows;
        const char *posix;
    } rows[] = {
        {"CON", "CON_.vqz", "CON.vqz"},
        {"con", "con_.vqz", "con.vqz"},
        {"Nul.backup", "Nul_.backup.vqz", "Nul.backup.vqz"},
        {"aux .old", "aux _.old.vqz", "aux .old.vqz"},
        {"COM1", "COM1_.vqz", "COM1.vqz"},
        {"lpt9", "lpt9_.vqz", "lpt9.vqz"},
        {"PRN ", "PRN_.vqz", "PRN .vqz"},
        {"Shelf.", "Shelf_.vqz", "Shelf..vqz"},
        {"Shelf. .", "Shelf___.vqz", "Shelf. ..vqz"},
        {"Shelf ", "Shelf_.vqz", "Shelf .vqz"},
        {"Console", "Console.vqz", "Console.vqz"},
        {"COM10", "COM10.vqz", "COM10.vqz"},
        {"a/b.", "a_b_.vqz", "a_b..vqz"},
    };
    for (const auto &row : rows) {
        const QString title = QString::fromUtf8(row.title);
        // The platform is passed in, so both sets of rules are tested on whichever system runs the
        // test.
        EXPECT_EQ(TemplateFile::fileName(title, FileNamePlatform::windows), QString::fromUtf8(row.windows)) << row.title;
        EXPECT_EQ(TemplateFile::fileName(title, FileNamePlatform::posix), QString::fromUtf8(row.posix)) << row.title;
    }
    EXPECT_EQ(TemplateFile::fileName(u"CON"_s), QString::fromUtf8(FileNameRules::host == FileNamePlatform::windows ? "CON_.vqz" : "CON.vqz"))
        << "the application follows its own platform";
}

// A rename that changes only the letter case keeps the template's own file on Windows, where that
// file answers to the new name as well; elsewhere a file of the new name is another file.
TEST_F(TemplateDatabaseTest, ARenameClashesOnlyWithAnotherFile)
{
    save(u"Shelf"_s);
    save(u"Box"_s);
    const QString folder = CacheDBUtil::templateFileDir();
    // What Windows answers for "SHELF.vqz": the file of "Shelf.vqz".
    QFile::copy(folder + u"/Shelf.vqz"_s, folder + u"/SHELF.vqz"_s);
    // Each row asks whether a title's file is taken by something other than the template's own
    // file. With SHELF.vqz present, the new title "SHELF" is free under Windows rules, as the name
    // differs from the own file just in case, and taken under posix rules. "Box" clashes under
    // both, and "Crate" is free because no such file exists.
    const struct
    {
        const char *title;
        const char *own;
        FileNamePlatform platform;
        bool taken;
    } rows[] = {
        {"SHELF", "Shelf.vqz", FileNamePlatform::windows, false},
        {"SHELF", "Shelf.vqz", FileNamePlatform::posix, true},
        {"Box", "Shelf.vqz", FileNamePlatform::windows, true},
        {"Box", "Shelf.vqz", FileNamePlatform::posix, true},
        {"Shelf", "Shelf.vqz", FileNamePlatform::posix, false},
        {"Crate", "Shelf.vqz", FileNamePlatform::windows, false},
        {"Box", "", FileNamePlatform::posix, true},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(TemplateFile::titleFileTaken(folder, QString::fromUtf8(row.title), QString::fromUtf8(row.own), row.platform), row.taken)
            << row.title << " over " << row.own << (row.platform == FileNamePlatform::windows ? " on Windows" : "");
    }
}

TEST_F(TemplateDatabaseTest, DeleteOneAndDeleteAll)
{
    const qint64 inside = save(QStringLiteral("inside"));
    save(QStringLiteral("inside 2"));
    const QString outside = home() + QStringLiteral("/mine/outside.vqz");
    // The folder has to exist before the template is written into it.
    QDir().mkpath(home() + QStringLiteral("/mine"));
    ASSERT_TRUE(TemplateFile::write(outside, TemplateBean{.title = QStringLiteral("outside")}));
    ASSERT_GT(CacheDBUtil::insertTemplate({.filePath = outside, .title = QStringLiteral("outside")}), 0);
    // A sibling folder whose name starts like the application's own is not inside it.
    const QString siblingDir = CacheHelper::internalPath() + QStringLiteral("-other");
    QDir().mkpath(siblingDir);
    const QString sibling = siblingDir + QStringLiteral("/sibling.vqz");
    ASSERT_TRUE(TemplateFile::write(sibling, TemplateBean{.title = QStringLiteral("sibling")}));
    ASSERT_GT(CacheDBUtil::insertTemplate({.filePath = sibling, .title = QStringLiteral("sibling")}), 0);
    // The row is marked internal although the file lies beside the application's folder, not in
    // it. The flag alone therefore cannot decide whether a file may be deleted.
    EXPECT_EQ(sqliteCommand(QStringLiteral("SELECT fileInternal FROM template WHERE title = 'sibling'")), QStringLiteral("1"));

    const QString insidePath = CacheDBUtil::templateFilePath(QStringLiteral("inside"));
    // With no row id and no such file there is nothing to delete, and the call says so.
    EXPECT_FALSE(CacheDBUtil::deleteTemplate(QString(), home() + QStringLiteral("/none.vqz")));
    EXPECT_TRUE(CacheDBUtil::deleteTemplate(QString::number(inside), insidePath));
    EXPECT_FALSE(QFile::exists(insidePath));
    EXPECT_FALSE(CacheDBUtil::deleteTemplate(QString::number(inside), insidePath)) << "already gone";

    // Drops the rows marked internal, here "inside 2" and "sibling", and empties the application's
    // own template folder. The sibling file stays on disk though its row is gone, and "outside"
    // keeps both its row and its file.
    CacheDBUtil::deleteTemplates();
    EXPECT_TRUE(QDir(CacheDBUtil::templateFileDir()).isEmpty());
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_TRUE(QFile::exists(sibling));
    EXPECT_EQ(titles(), QStringList{QStringLiteral("outside")});
}
