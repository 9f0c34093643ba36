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
    // Bits per pixel of the screen; 8 or less repaints the board at every click.
    virtual int ColorDepth() const = 0;
    // The end of a game: the game-over dialog, then the hall of fame.
    virtual void show_game_over() = 0;
    virtual void check_hall_of_fame() = 0;
};
