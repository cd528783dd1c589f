#include <QCoreApplication>
#include <benchmark/benchmark.h>

// A Google Benchmark main with a QCoreApplication, for benchmarks of Qt objects.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
