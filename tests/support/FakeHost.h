#pragma once

#include "engine/EngineHost.h"
#include "main/SettingsStore.h"
#include "support/TestLibraries.h"

#include <QWidget>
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
        ++vanish_waits;
        if (during_wait)
            during_wait();
    }

    void useLibrary(std::shared_ptr<platform::ResourceModule> library) { library_ = std::move(library); }
    void setLine(int n, const QString& text) { lines_[n] = text; }

    std::vector<int> sounds;
    bool standard_cursor = false;
    int vanish_waits = 0;
    std::function<void()> during_wait;

private:
    QWidget window_;
    std::shared_ptr<platform::ResourceModule> library_;
    QStringList lines_;
};
