#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace platform {

namespace {
// In 64 bits: a damaged position near the ends of the int range must not
// wrap around into a screen.
bool liesWholeOn(QPoint corner, QSize size, const QRect& area)
{
    const qint64 left = corner.x();
    const qint64 top = corner.y();
    return left >= area.left() && top >= area.top() && left + size.width() <= qint64{area.left()} + area.width()
        && top + size.height() <= qint64{area.top()} + area.height();
}

int nearestFitting(int saved, int length, int areaStart, int areaLength)
{
    const qint64 last = qint64{areaStart} + areaLength - length;
    return static_cast<int>(std::clamp<qint64>(saved, areaStart, std::max<qint64>(areaStart, last)));
}
}  // namespace

QPoint placeWindow(QPoint saved, QSize size, const QList<QRect>& screens, const QRect& primary)
{
    for (const QRect& area : screens)
        if (liesWholeOn(saved, size, area))
            return saved;
    return {nearestFitting(saved.x(), size.width(), primary.left(), primary.width()),
            nearestFitting(saved.y(), size.height(), primary.top(), primary.height())};
}

QPoint placeOnScreens(QPoint saved, QSize size)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return saved;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    return placeWindow(saved, size, areas, primary->availableGeometry());
}

}  // namespace platform
