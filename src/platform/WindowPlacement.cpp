/*
 * Decides where a window with a remembered position opens. place_on_screens asks the desktop for
 * its available areas and passes them to place_window, which works on plain rectangles and either
 * keeps the position or moves it onto the primary area.
 */
#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {
// In 64 bits: a damaged position near the ends of the int range must not
// wrap around into a screen.
bool lies_whole_on(QPoint corner, QSize size, const QRect& area)
{
    const qint64 left = corner.x();
    const qint64 top = corner.y();
    return left >= area.left() && top >= area.top() && left + size.width() <= qint64{area.left()} + area.width()
        && top + size.height() <= qint64{area.top()} + area.height();
}

int nearest_fitting(int saved, int length, int area_start, int area_length)
{
    // In an area from 0 of length 1920, a window of 400 gives 1520, so a saved 1900 becomes 1520.
    // A window of 2000 gives -80, which the max raises to 0, because std::clamp needs a lower
    // bound not above the upper.
    const qint64 last = qint64{area_start} + area_length - length;
    return static_cast<int>(std::clamp<qint64>(saved, area_start, std::max<qint64>(area_start, last)));
}
}  // namespace

QPoint place_window(QPoint saved, QSize size, const QList<QRect>& screens, const QRect& primary)
{
    for (const QRect& area : screens)
        if (lies_whole_on(saved, size, area))
            return saved;
    return {nearest_fitting(saved.x(), size.width(), primary.left(), primary.width()),
            nearest_fitting(saved.y(), size.height(), primary.top(), primary.height())};
}

QPoint place_on_screens(QPoint saved, QSize size)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return saved;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return place_window(saved, size, areas, primary->availableGeometry());
}

}  // namespace platform
