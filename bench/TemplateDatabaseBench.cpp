// Template database speed: saving rows one by one (every save in the editor inserts or updates one)
// and the local list's filtered page among 10,000 rows, which also reads the page's template files.

#include "CacheDBUtil.h"
#include "LocalStorage.h"
#include "SqliteDatabase.h"
#include "TemplateFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int rowCount = 10'000;
constexpr qint64 firstStamp = 1'772'700'000'000; // 2026-03-05

// Local storage in a fresh temporary folder for as long as it lives.
class TemporaryStorage
{
public:
    TemporaryStorage()
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        LocalStorage::init(nullptr);
    }
    ~TemporaryStorage() { LocalStorage::close(); }

private:
    QTemporaryDir m_home;
};

QString titleOf(int i)
{
    return QStringLiteral("Shelf %1").arg(i);
}

// One save after another, as the editor makes them: each row is its own durable transaction.
void insertRows(int count)
{
    for (int i = 0; i < count; ++i) {
        const QString title = titleOf(i);
        CacheDBUtil::insertTemplate({.filePath = CacheDBUtil::templateFilePath(title), .title = title, .width = 20.0 + i % 80,
                                     .height = 30.0, .timestamp = firstStamp + i * 60'000});
    }
}

// The same rows in one transaction of a second connection, to set the stage quickly; the rows
// point at a hundred template files.
void fillRows(int count)
{
    CacheDBUtil::queryTemplateTotalPage(); // creates the schema
    for (int i = 0; i < 100; ++i)
        TemplateFile::write(CacheDBUtil::templateFilePath(titleOf(i)), TemplateBean{.title = titleOf(i), .width = 40.0, .height = 30.0});
    SqliteDatabase database;
    database.open(CacheDBUtil::databasePath());
    database.execute(QStringLiteral("BEGIN"));
    for (int i = 0; i < count; ++i) {
        database.execute(QStringLiteral("INSERT INTO template (title, fileDir, fileName, fileInternal, timestamp, width, height, "
                                        "saveNet, saveNetErrorTimes, netId) VALUES (?, ?, ?, 1, ?, ?, 30.0, 0, 0, '')"),
                         {titleOf(i), CacheDBUtil::templateFileDir(), titleOf(i % 100) + QStringLiteral(".vqz"),
                          firstStamp + i * 60'000, 20.0 + i % 80});
    }
    database.execute(QStringLiteral("COMMIT"));
}

void BM_InsertRows(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto storage = std::make_unique<TemporaryStorage>();
        state.ResumeTiming();
        insertRows(count);
        state.PauseTiming();
        storage.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InsertRows)->Arg(rowCount)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_FilteredPageAmongTenThousand(benchmark::State &state)
{
    TemporaryStorage storage;
    fillRows(rowCount);
    // "50" matches titles holding 50 and rows 50 mm wide, within one week.
    const DbTemplateQuery query{.title = QStringLiteral("50"), .timestamp_start = firstStamp, .timestamp_end = firstStamp + 6 * 86'400'000};
    for (auto _ : state) {
        const QList<TemplateBean> page = CacheDBUtil::queryTemplates(0, query);
        benchmark::DoNotOptimize(page);
        benchmark::DoNotOptimize(CacheDBUtil::queryTemplateTotalPage(query));
        if (page.size() != 8)
            state.SkipWithError("the filter should fill a page");
    }
}
BENCHMARK(BM_FilteredPageAmongTenThousand)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
