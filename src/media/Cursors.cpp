/*
 * Keeps one ready cursor for each entry of kEveryCursor, made on the first request and copied out
 * afterwards; register_cursors empties the table, so pictures are read anew.
 */
#include "media/Cursors.h"

#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

#include <QPixmap>
#include <algorithm>
#include <array>
#include <optional>

namespace media {

namespace {
// Each cursor's picture is read the first time it is shown.
std::array<std::optional<QCursor>, kEveryCursor.size()>& table()
{
    static std::array<std::optional<QCursor>, kEveryCursor.size()> cursors;
    return cursors;
}

QCursor made(const library_names::CursorPicture& c)
{
    const QPixmap picture(QStringLiteral(":/builtin/%1.png").arg(core_text::to_qt(c.name)));
    return picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, c.hot_x, c.hot_y);
}
}  // namespace

void register_cursors()
{
    table().fill(std::nullopt);
}

QCursor cursor(Cursor hand)
{
    // A value not listed in kEveryCursor gives the position past the end, and so the arrow.
    const auto index
        = static_cast<std::size_t>(std::find(kEveryCursor.begin(), kEveryCursor.end(), hand) - kEveryCursor.begin());
    if (index >= table().size())
        return QCursor(Qt::ArrowCursor);
    std::optional<QCursor>& entry = table()[index];
    // The arrow that stands in for a missing picture is kept like any other cursor.
    if (!entry)
        entry = made(library_names::cursor(hand));
    return *entry;
}

}  // namespace media
