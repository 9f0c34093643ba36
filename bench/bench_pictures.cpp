#include "BenchHost.h"

#include <benchmark/benchmark.h>

namespace {

void BM_OpenLibrary(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ResourceModule::open(bench_library_path()));
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

void BM_SetPicture(benchmark::State& state)
{
    BenchHost host;
    auto engine = make_bench_engine(host);
    int code = 0;
    for (auto _ : state) {
        code = code % 88 + 1;
        engine->set_picture(40, code);
    }
}
BENCHMARK(BM_SetPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
