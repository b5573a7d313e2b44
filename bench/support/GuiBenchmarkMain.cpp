#include <QGuiApplication>
#include <benchmark/benchmark.h>

// The main of the benchmarks that draw or lay out text: fonts and painting need a
// QGuiApplication, which runs offscreen unless a platform is asked for.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
