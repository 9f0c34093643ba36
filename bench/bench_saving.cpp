#include "platform/InstallFolders.h"
#include "session/GameSession.h"
#include "windows/MainWindow.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A main window, started afresh with autosave on; null when it cannot start.
std::unique_ptr<MainWindow> started_window(benchmark::State& state)
{
    platform::override_install_folders({QStringLiteral(ORBELINE_TEST_OUTPUT_DIR)});
    // A game saved by the last run would be restored with its notice.
    QFile::remove(SettingsStore::file_name());
    auto main_window = std::make_unique<MainWindow>();
    if (!main_window->init()) {
        state.SkipWithError("no graphics library");
        return nullptr;
    }
    main_window->session().set_autosave(true);
    return main_window;
}

void stop(std::unique_ptr<MainWindow> main_window)
{
    if (main_window)
        main_window->shutdown();
    platform::override_install_folders({});
}

// The whole save after a move, with autosave on: the game into its four lines
// and the settings file written anew (temporary file, sync, rename), on the
// file system of TMPDIR.
void BM_SaveAfterAMoveToTheDisk(benchmark::State& state)
{
    auto main_window = started_window(state);
    if (!main_window)
        return;
    GameHost& host = main_window->session();
    for (auto _ : state) {
        host.board_at_rest();
        main_window->session().wait_for_saves();
    }
    stop(std::move(main_window));
}
BENCHMARK(BM_SaveAfterAMoveToTheDisk)->Unit(benchmark::kMillisecond);

// What the game itself waits for at the end of a move: the write runs on a
// thread of its own.
void BM_SaveAfterAMoveInTheGame(benchmark::State& state)
{
    auto main_window = started_window(state);
    if (!main_window)
        return;
    GameHost& host = main_window->session();
    for (auto _ : state) {
        host.board_at_rest();
        state.PauseTiming();
        main_window->session().wait_for_saves();
        state.ResumeTiming();
    }
    stop(std::move(main_window));
}
BENCHMARK(BM_SaveAfterAMoveInTheGame)->Unit(benchmark::kMicrosecond);

}  // namespace
