#include "ContactSheet.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kLabelHeight = 14;
constexpr int kHeadingHeight = 26;
constexpr int kSwatch = 14;

struct Placed {
    const NamedPicture* picture;
    QPoint at;
};

}  // namespace

QString ContactSheet::groupOf(const NamedPicture& picture)
{
    const QString& name = picture.name;
    if (name == "title" || name == "game_over" || name == "next")
        return library_names::scaled("posters", picture.factor);
    QString group = name;
    while (!group.isEmpty() && group.back().isDigit())
        group.chop(1);
    return library_names::scaled(group, picture.factor);
}

QImage ContactSheet::render(const PictureList& pictures, const QString& heading, const std::vector<QRgb>& palette)
{
    std::vector<Placed> placed;
    int x = kMargin;
    int y = kMargin + kHeadingHeight;
    int rowHeight = 0;
    int width = 0;
    QString group;
    for (const NamedPicture& picture : pictures) {
        const QString pictureGroup = groupOf(picture);
        if (!group.isEmpty() && pictureGroup != group) {
            x = kMargin;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        group = pictureGroup;
        const QSize size = picture.image.size() * zoomOf(picture);
        placed.push_back({&picture, QPoint(x, y)});
        x += std::max(size.width(), 64) + kGap;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, size.height() + kLabelHeight);
    }
    y += rowHeight + kGap;
    const int paletteTop = y;
    if (!palette.empty())
        y += (int(palette.size()) + 31) / 32 * kSwatch + kGap;
    width = std::max(width, kMargin * 2 + 32 * kSwatch);

    QImage sheet(width + kMargin, y + kMargin, QImage::Format_RGB32);
    sheet.fill(QColor("#4a4d52"));
    QPainter p(&sheet);
    QFont labelFont("Liberation Sans");
    labelFont.setPixelSize(10);
    QFont headingFont("Liberation Sans");
    headingFont.setPixelSize(16);
    headingFont.setBold(true);
    p.setPen(Qt::white);
    p.setFont(headingFont);
    p.drawText(QPoint(kMargin, kMargin + 16), heading);

    p.setFont(labelFont);
    for (const Placed& item : placed) {
        const QImage& image = item.picture->image;
        const QImage big
            = image.scaled(image.size() * zoomOf(*item.picture), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        p.drawImage(item.at, big);
        p.setPen(QColor("#e8e8e8"));
        p.drawText(QPoint(item.at.x(), item.at.y() + big.height() + 11), item.picture->resourceName());
    }
    for (size_t i = 0; i < palette.size(); ++i)
        p.fillRect(kMargin + int(i % 32) * kSwatch, paletteTop + int(i / 32) * kSwatch, kSwatch, kSwatch,
                   QColor(palette[i]));
    return sheet;
}
