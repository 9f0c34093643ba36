/*
 * Gives an engine just enough of a host to run without a player: setting lines come from the
 * defaults, while sounds, vanish waits and the end-of-game calls do nothing. make_bench_engine()
 * builds the engine on such a host and hands each square the host's window.
 */
#pragma once

#include "engine/EngineHost.h"
#include "engine/Spielklasse.h"
#include "main/SettingsStore.h"
#include "platform/ResourceModule.h"

#include <QDir>
#include <QWidget>
#include <memory>

inline QString bench_library_path()
{
    return QDir(QStringLiteral(ORBELINE_BENCH_OUTPUT_DIR)).filePath(QStringLiteral("orestd.obr"));
}

// A bare window with the standard library open, silent, no dialogs.
class BenchHost : public EngineHost {
public:
    BenchHost() : library_(platform::ResourceModule::open(bench_library_path())) {}
    QWidget* boardWindow() override { return &window_; }
    // The pointer is borrowed: library_ owns the module, so don't keep it longer than the host.
    const platform::ResourceModule* library() const override { return library_.get(); }
    QString settingLine(int n) const override { return SettingsStore::defaults().value(n); }
    void PlaySoundEffect(int) override {}
    bool standardCursor() const override { return standard_cursor; }
    void waitVanishFrame() override {}
    int ColorDepth() const override { return 24; }
    void show_game_over() override {}
    void check_hall_of_fame() override {}

    bool standard_cursor = true;

private:
    // Being a QWidget, it needs a QApplication before any host is made.
    QWidget window_;
    std::shared_ptr<platform::ResourceModule> library_;
};

// An engine with its 81 board squares, all empty.
inline std::unique_ptr<Spielklasse> make_bench_engine(BenchHost& host)
{
    auto engine = std::make_unique<Spielklasse>(&host, 9, 9);
    // 81 is 9 times 9, the sizes passed above; change them together.
    for (int n = 0; n < 81; ++n)
        engine->create_board_square(n, host.boardWindow());
    return engine;
}
