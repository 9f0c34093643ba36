#pragma once

#include "Look.h"

#include <QString>

// Writes the resource script of a graphics library and every bitmap and
// sound it names into one folder, ready for the resource compiler.
class LibraryWriter {
public:
    enum class Depth { TrueColour, Palette256 };

    LibraryWriter(const Look& look, Depth depth) : look_(look), depth_(depth) {}

    // The script is written as <folder>/<scriptName>.
    bool write(const QString& folder, const QString& script_name) const;

private:
    const Look& look_;
    Depth depth_;
};
