// Template database speed: saving rows one by one (every save in the editor inserts or updates one)
// and the local list's filtered page among many rows, which also reads the page's template files.

#include "CacheDBUtil.h"
#include "CacheUtil.h"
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
        CacheUtil::init(nullptr);
    }
    ~TemporaryStorage() { CacheUtil::close(); }

private:
    QTemporaryDir m_home;
};

void insertRows(int count, bool withFiles)
{
    for (int i = 0; i < count; ++i) {
        const QString title = QStringLiteral("Shelf %1").arg(i);
        const QString path = CacheUtil::dbTemplateFilePath(title);
        const double width = 20 + i % 80;
        if (withFiles)
            TemplateFile::write(path, TemplateBean{.title = title, .width = width, .height = 30.0});
        CacheUtil::dbInsertTemplate({.filePath = path, .title = title, .width = width, .height = 30.0, .timestamp = firstStamp + i * 60'000});
    }
}

void BM_InsertTenThousandRows(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto storage = std::make_unique<TemporaryStorage>();
        state.ResumeTiming();
        insertRows(rowCount, false);
        state.PauseTiming();
        storage.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * rowCount);
}
BENCHMARK(BM_InsertTenThousandRows)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_FilteredPageAmongTenThousand(benchmark::State &state)
{
    TemporaryStorage storage;
    insertRows(rowCount, true);
    // "50" matches titles holding 50 and rows 50 mm wide, within one week.
    const DbTemplateQuery query{.title = QStringLiteral("50"), .timestamp_start = firstStamp, .timestamp_end = firstStamp + 6 * 86'400'000};
    for (auto _ : state) {
        const QList<TemplateBean> page = CacheUtil::dbQueryTemplates(0, query);
        benchmark::DoNotOptimize(page);
        benchmark::DoNotOptimize(CacheUtil::dbQueryTemplateTotalPage(query));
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
