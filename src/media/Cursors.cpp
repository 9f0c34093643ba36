/*
 * Hands out cursors by number from a table that fills itself on demand. register_cursors empties
 * the table, so the next request for a number builds its cursor again.
 */
#include "media/Cursors.h"

#include "engine/LibraryNames.h"

#include <QPixmap>
#include <array>
#include <optional>

namespace media {

namespace {
using library_names::kCursors;

// Each cursor's picture is read the first time it is shown.
std::array<std::optional<QCursor>, kCursors.size()>& table()
{
    static std::array<std::optional<QCursor>, kCursors.size()> cursors;
    return cursors;
}

QCursor made(const library_names::Cursor& c)
{
    const QPixmap picture(QStringLiteral(":/builtin/%1.png").arg(QLatin1String(c.name)));
    // The arrow that replaces an unreadable picture is kept in the table like any other cursor.
    return picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, c.hot_x, c.hot_y);
}
}  // namespace

void register_cursors()
{
    table().fill(std::nullopt);
}

QCursor cursor(int number)
{
    // Entry 0 is never handed out; it and numbers past the end give the arrow.
    if (number < 1 || number >= static_cast<int>(kCursors.size()))
        return QCursor(Qt::ArrowCursor);
    std::optional<QCursor>& entry = table()[number];
    if (!entry)
        entry = made(kCursors[number]);
    return *entry;
}

}  // namespace media
