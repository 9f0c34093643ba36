#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace platform {

// Where a window of `size` saved at `saved` goes: right there when it lies
// whole on the available area of one of `screens`; otherwise whole on
// `primary`, as near the saved place as it fits (at its top left corner when
// the window is larger than that area).
QPoint place_window(QPoint saved, QSize size, const QList<QRect>& screens, const QRect& primary);

// The same with the available areas of the screens the desktop has now.
QPoint place_on_screens(QPoint saved, QSize size);

}  // namespace platform
