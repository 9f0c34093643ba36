#include "media/Cursors.h"

#include <QPixmap>
#include <array>

namespace media {

namespace {
struct CursorResource {
    const char* name;
    int hotX;
    int hotY;
};

constexpr std::array<CursorResource, 3> kResources{{
    {"pickhand", 3, 3},
    {"pickhand2", 3, 11},
    {"nohand", 3, 3},
}};

std::array<QCursor, kResources.size()>& table()
{
    static std::array<QCursor, kResources.size()> cursors;
    return cursors;
}
}  // namespace

void registerCursors()
{
    for (std::size_t i = 0; i < kResources.size(); ++i) {
        const CursorResource& r = kResources[i];
        const QPixmap picture(QStringLiteral(":/builtin/%1.png").arg(r.name));
        table()[i] = picture.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(picture, r.hotX, r.hotY);
    }
}

QCursor cursor(int number)
{
    if (number < 1 || number > static_cast<int>(kResources.size()))
        return QCursor(Qt::ArrowCursor);
    return table()[number - 1];
}

}  // namespace media
