/*
 * Converts an sRGB colour to the CIELAB colour seen with a given kind of vision, and measures how
 * different two such colours look. The path runs from gamma-coded channels to linear light,
 * through the matrix for the vision, and then by way of XYZ to Lab. The order matters, because the
 * matrices apply to linear values and the difference formula expects Lab. The functions keep no
 * state between calls.
 */
#include "ColourVision.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace colourvision {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for
// Simulation of Color Vision Deficiency", IEEE TVCG 15(6), 2009: the matrices
// for protanopia, deuteranopia and tritanopia at severity 1.0, applied to
// linear sRGB.
constexpr Matrix kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each row of these matrices sums to 1 but for rounding, so equal red, green and blue come out
// equal and greys stay grey.
constexpr Matrix kProtanopia
    = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
constexpr Matrix kDeuteranopia
    = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritanopia
    = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

const Matrix& matrix_of(Vision vision)
{
    switch (vision) {
    case Vision::Protanopia: return kProtanopia;
    case Vision::Deuteranopia: return kDeuteranopia;
    case Vision::Tritanopia: return kTritanopia;
    case Vision::Normal: break;
    }
    return kNormal;
}

double linear(double v)
{
    // Undoes the sRGB transfer curve, which is a straight line near black: 0.5 becomes about
    // 0.214.
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double lab_curve(double t)
{
    constexpr double kDelta = 6.0 / 29.0;
    // The cube root is too steep near zero, so a line takes over below (6/29)^3, about 0.0089.
    // Both pieces give 6/29 there, so the curve has no jump.
    return t > kDelta * kDelta * kDelta ? std::cbrt(t) : t / (3 * kDelta * kDelta) + 4.0 / 29.0;
}

// Linear sRGB to CIELAB, D65 white.
Lab lab_of(const std::array<double, 3>& rgb)
{
    const double x = 0.4124564 * rgb[0] + 0.3575761 * rgb[1] + 0.1804375 * rgb[2];
    const double y = 0.2126729 * rgb[0] + 0.7151522 * rgb[1] + 0.0721750 * rgb[2];
    const double z = 0.0193339 * rgb[0] + 0.1191920 * rgb[1] + 0.9503041 * rgb[2];
    // Dividing by the white point turns white into 1, 1, 1, hence L 100 with a and b 0. The
    // white's y is already 1.
    const double fx = lab_curve(x / 0.95047);
    const double fy = lab_curve(y);
    const double fz = lab_curve(z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

double hue_angle(double b, double a)
{
    // A colour without chroma has no hue; 0 is the value the mean hue below relies on.
    if (a == 0 && b == 0)
        return 0;
    const double h = degrees(std::atan2(b, a));
    // atan2 gives -180 to 180, the formula wants 0 to 360: -90 becomes 270.
    return h < 0 ? h + 360 : h;
}

}  // namespace

const char* name_of(Vision vision)
{
    switch (vision) {
    case Vision::Normal: return "normal vision";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
    }
    return "";
}

Lab seen_with(Vision vision, const QColor& colour)
{
    const std::array<double, 3> rgb = {linear(colour.redF()), linear(colour.greenF()), linear(colour.blueF())};
    const Matrix& m = matrix_of(vision);
    std::array<double, 3> seen{};
    // The matrices can leave the range of displayable light: pure green under protanopia gives a
    // red of 1.052583, which is cut to 1, and pure red gives a slightly negative blue, which is
    // cut to 0.
    for (int row = 0; row < 3; ++row)
        seen[row] = std::clamp(m[row][0] * rgb[0] + m[row][1] * rgb[1] + m[row][2] * rgb[2], 0.0, 1.0);
    return lab_of(seen);
}

// Sharma, Wu and Dalal, "The CIEDE2000 Color-Difference Formula:
// Implementation Notes", Color Research and Application 30(1), 2005.
double ciede2000(const Lab& first, const Lab& second)
{
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double mean_c7 = std::pow((c1 + c2) / 2, 7);
    // Stretches the a axis by up to half for colours near grey and hardly at all for strong ones.
    // Two greys give 0 over 25^7, so nothing is divided by zero.
    const double g = 0.5 * (1 - std::sqrt(mean_c7 / (mean_c7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    const double hp1 = hue_angle(first.b, a1);
    const double hp2 = hue_angle(second.b, a2);

    const double d_l = second.l - first.l;
    const double d_c = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = hp2 - hp1;
        // Takes the short way round the hue circle: from 350 to 10 the plain difference is -340,
        // which becomes 20.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double d_h = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));

    const double mean_l = (first.l + second.l) / 2;
    const double mean_cp = (cp1 + cp2) / 2;
    // If either colour has no chroma its hue is 0, so the sum is simply the hue of the other one
    // and must not be halved.
    double mean_h = hp1 + hp2;
    if (cp1 * cp2 != 0) {
        // Hues more than 180 apart are averaged across 0: 350 and 20 give (370 - 360) / 2 = 5, not
        // 185.
        if (std::abs(hp1 - hp2) <= 180)
            mean_h = (hp1 + hp2) / 2;
        else
            mean_h = hp1 + hp2 < 360 ? (hp1 + hp2 + 360) / 2 : (hp1 + hp2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(mean_h - 30)) + 0.24 * std::cos(radians(2 * mean_h))
        + 0.32 * std::cos(radians(3 * mean_h + 6)) - 0.20 * std::cos(radians(4 * mean_h - 63));
    const double d_theta = 30 * std::exp(-std::pow((mean_h - 275) / 25, 2));
    const double mean_cp7 = std::pow(mean_cp, 7);
    const double r_c = 2 * std::sqrt(mean_cp7 / (mean_cp7 + std::pow(25.0, 7)));
    const double s_l = 1 + 0.015 * std::pow(mean_l - 50, 2) / std::sqrt(20 + std::pow(mean_l - 50, 2));
    const double s_c = 1 + 0.045 * mean_cp;
    const double s_h = 1 + 0.015 * mean_cp * t;
    // Couples chroma and hue differences for blues: d_theta peaks at a mean hue of 275 and fades
    // quickly to both sides.
    const double r_t = -std::sin(radians(2 * d_theta)) * r_c;
    const double l = d_l / s_l;
    const double c = d_c / s_c;
    const double h = d_h / s_h;
    // Swapping the colours flips the signs of l, c and h together, so squares and the product c *
    // h keep the result the same.
    return std::sqrt(l * l + c * c + h * h + r_t * c * h);
}

}  // namespace colourvision
