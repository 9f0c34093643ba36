#pragma once

#include <QColor>

// How a colour looks with normal vision and with each of the common complete
// colour blindnesses, as a CIELAB colour, and how far apart two colours look.
namespace colourvision {

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };

struct Lab {
    double l;
    double a;
    double b;
};

const char* name_of(Vision vision);

// The sRGB colour as someone with that vision sees it, in CIELAB under D65.
Lab seen_with(Vision vision, const QColor& colour);

// The CIEDE2000 colour difference.
double ciede2000(const Lab& first, const Lab& second);

}  // namespace colourvision
