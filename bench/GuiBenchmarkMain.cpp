// The entry point of the benchmarks that paint: a GUI application (offscreen unless a platform is
// named), with debug output off so that it does not weigh on the figures.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QLoggingCategory>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
