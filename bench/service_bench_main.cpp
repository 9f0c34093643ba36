#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The service's benchmarks need Qt Core's application object, nothing of a display.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
