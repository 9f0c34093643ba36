/*
 * Blends two colours channel by channel, alpha included, and makes copies with another alpha.
 */
#include "ColourMath.h"

#include <algorithm>
#include <cmath>

namespace colourmath {

QColor mix(const QColor& a, const QColor& b, double t)
{
    // Clamping t keeps each channel between those of a and b.
    t = std::clamp(t, 0.0, 1.0);
    auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()),
                  channel(a.alpha(), b.alpha()));
}

QColor with_alpha(const QColor& c, int alpha)
{
    QColor result = c;
    result.setAlpha(alpha);
    return result;
}

}  // namespace colourmath
