#pragma once

#include <QString>

// The form in which texts are stored in the registry, and back: one mapping
// that is its own inverse. It rotates the printable ASCII range by half its
// width and leaves every other character as it is, so no character maps to 0
// and the stored text keeps its length.
QString transform_text(const QString& text);
