#include "engine/EngineHost.h"
#include "engine/Spielklasse.h"
#include "main/SettingsStore.h"
#include "platform/ResourceModule.h"

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

QString library_path()
{
    return QDir(QStringLiteral(ORBELINE_BENCH_OUTPUT_DIR)).filePath(QStringLiteral("orestd.obr"));
}

class BenchHost : public EngineHost {
public:
    BenchHost() : library_(platform::ResourceModule::open(library_path())) {}
    QWidget* boardWindow() override { return &window_; }
    const platform::ResourceModule* library() const override { return library_.get(); }
    QString settingLine(int n) const override { return SettingsStore::defaults().value(n); }
    void PlaySoundEffect(int) override {}
    bool standardCursor() const override { return true; }
    void waitVanishFrame() override {}

private:
    QWidget window_;
    std::shared_ptr<platform::ResourceModule> library_;
};

void BM_OpenLibrary(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ResourceModule::open(library_path()));
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

void BM_SetPicture(benchmark::State& state)
{
    BenchHost host;
    Spielklasse engine(&host, 9, 9);
    for (int n = 0; n < 81; ++n)
        engine.create_board_square(n, host.boardWindow());
    int code = 0;
    for (auto _ : state) {
        code = code % 88 + 1;
        engine.set_picture(40, code);
    }
}
BENCHMARK(BM_SetPicture)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
