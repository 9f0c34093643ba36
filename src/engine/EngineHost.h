#pragma once

#include <QString>

class QWidget;
namespace platform {
class ResourceModule;
}

// What the engine needs of the window that owns it.
class EngineHost {
public:
    virtual ~EngineHost() = default;

    // The window the squares and the score display are placed on.
    virtual QWidget* boardWindow() = 0;
    // The graphics library that every picture is loaded from, at the moment it is shown.
    virtual const platform::ResourceModule* library() const = 0;
    virtual QString settingLine(int n) const = 0;
    virtual void PlaySoundEffect(int sound_nr) = 0;
    // "Use Standard Mouse Cursor" is on: the squares keep the arrow.
    virtual bool standardCursor() const = 0;
    // Waits one highlight interval between vanish frames while pending events run.
    virtual void waitVanishFrame() = 0;
};
