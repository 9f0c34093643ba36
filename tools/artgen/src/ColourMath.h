#pragma once

#include <QColor>

// Small colour helpers shared by the painters.
namespace colourmath {

// Straight blend: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t);
QColor with_alpha(const QColor& c, int alpha);

}  // namespace colourmath
