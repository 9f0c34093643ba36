/*
 * Finds the colour depth in steps: the environment's number, the window's screen, the primary
 * screen, then 32 when there is no screen at all.
 */
#include "platform/ColourDepth.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace platform {

int colour_depth(const QWidget* window)
{
    bool overridden = false;
    const int forced = qEnvironmentVariableIntValue("ORBELINE_COLOR_DEPTH", &overridden);
    if (overridden)
        return forced;
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

}  // namespace platform
