/*
 * Tallies the engine's notifications in public fields and answers its questions from state a test
 * can change between calls. Two optional hooks let a test act in the middle of a callback.
 */
#pragma once

#include "engine/EngineHost.h"
#include "main/SettingsStore.h"
#include "support/TestLibraries.h"

#include <QWidget>
#include <functional>
#include <vector>

// A bare window that hosts the engine, with the standard library open.
class FakeHost : public EngineHost {
public:
    FakeHost() : library_(openBuiltLibrary()) { lines_ = SettingsStore::defaults(); }

    QWidget* boardWindow() override { return &window_; }
    const platform::ResourceModule* library() const override { return library_.get(); }
    QString settingLine(int n) const override { return lines_.value(n); }
    void PlaySoundEffect(int sound_nr) override { sounds.push_back(sound_nr); }
    bool standardCursor() const override { return standard_cursor; }
    void waitVanishFrame() override
    {
        // Counted before the hook runs, so during the first wait the hook already reads 1.
        ++vanish_waits;
        if (during_wait)
            during_wait();
    }

    int ColorDepth() const override { return color_depth; }
    void show_game_over() override
    {
        ++games_over;
        if (at_game_over)
            at_game_over();
    }
    void check_hall_of_fame() override { ++hall_of_fame_checks; }

    // Gives up this host's share of the old library, so a pointer taken earlier from library()
    // lasts only while another owner remains.
    void useLibrary(std::shared_ptr<platform::ResourceModule> library) { library_ = std::move(library); }
    // Replaces an existing line only: operator[] does not grow the list, while settingLine()
    // returns a null string for an index out of range.
    void setLine(int n, const QString& text) { lines_[n] = text; }

    std::vector<int> sounds;
    bool standard_cursor = false;
    int vanish_waits = 0;
    std::function<void()> during_wait;
    int color_depth = 24;
    int games_over = 0;
    int hall_of_fame_checks = 0;
    std::function<void()> at_game_over;

private:
    // Being a QWidget, it needs a QApplication to exist before the host is built.
    QWidget window_;
    std::shared_ptr<platform::ResourceModule> library_;
    QStringList lines_;
};
