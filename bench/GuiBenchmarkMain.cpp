// The entry point of the benchmarks that paint: a GUI application (offscreen unless a platform is
// named), with widgets when the program shows any, and with debug output off so that it does not
// weigh on the figures.
#include <benchmark/benchmark.h>

#include <QLoggingCategory>
#ifdef QT_WIDGETS_LIB
#include <QApplication>
using BenchmarkApplication = QApplication;
#else
#include <QGuiApplication>
using BenchmarkApplication = QGuiApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
    BenchmarkApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
