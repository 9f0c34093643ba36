/*
 * Lays pictures out in rows by group and paints them with their labels onto one image, followed by
 * palette swatches if there are any. The work takes two passes, because the size of the sheet must
 * be known before it can be created and painted on.
 */
#include "ContactSheet.h"

#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

#include <QFont>
#include <QPainter>
#include <algorithm>

namespace {

constexpr int kMargin = 12;
constexpr int kGap = 8;
constexpr int kLabelHeight = 14;
constexpr int kHeadingHeight = 26;
constexpr int kSwatch = 14;

// Points into the caller's list, which must outlive the layout; here both passes run within one
// call.
struct Placed {
    const NamedPicture* picture;
    QPoint at;
};

}  // namespace

QString ContactSheet::group_of(const NamedPicture& picture)
{
    const QString& name = picture.name;
    if (name == "title" || name == "game_over" || name == "next")
        return core_text::to_qt(library_names::scaled("posters", picture.factor));
    // Cutting the trailing digits puts numbered pictures of one kind together: "ball12" and
    // "ball3" both give "ball". The factor is part of the group, which keeps sizes apart.
    QString group = name;
    while (!group.isEmpty() && group.back().isDigit())
        group.chop(1);
    return core_text::to_qt(library_names::scaled(core_text::from_qt(group), picture.factor));
}

QImage ContactSheet::render(const PictureList& pictures, const QString& heading, const std::vector<QRgb>& palette)
{
    std::vector<Placed> placed;
    int x = kMargin;
    int y = kMargin + kHeadingHeight;
    int row_height = 0;
    int width = 0;
    QString group;
    for (const NamedPicture& picture : pictures) {
        const QString picture_group = group_of(picture);
        // Compares with the previous picture alone, so the pictures of a group have to follow one
        // another in the list to share a row.
        if (!group.isEmpty() && picture_group != group) {
            x = kMargin;
            y += row_height + kGap;
            row_height = 0;
        }
        group = picture_group;
        const QSize size = picture.image.size() * zoom_of(picture);
        placed.push_back({&picture, QPoint(x, y)});
        // A narrow picture still takes 64 pixels, which leaves room for its label.
        x += std::max(size.width(), 64) + kGap;
        width = std::max(width, x);
        row_height = std::max(row_height, size.height() + kLabelHeight);
    }
    y += row_height + kGap;
    const int palette_top = y;
    // Rounds up to full rows of 32 swatches: 33 colours give 64 / 32 = 2 rows, or 28 pixels plus
    // the gap.
    if (!palette.empty())
        y += (int(palette.size()) + 31) / 32 * kSwatch + kGap;
    width = std::max(width, kMargin * 2 + 32 * kSwatch);

    QImage sheet(width + kMargin, y + kMargin, QImage::Format_RGB32);
    sheet.fill(QColor("#4a4d52"));
    QPainter p(&sheet);
    QFont label_font("Liberation Sans");
    label_font.setPixelSize(10);
    QFont heading_font("Liberation Sans");
    heading_font.setPixelSize(16);
    heading_font.setBold(true);
    p.setPen(Qt::white);
    p.setFont(heading_font);
    p.drawText(QPoint(kMargin, kMargin + 16), heading);

    p.setFont(label_font);
    for (const Placed& item : placed) {
        const QImage& image = item.picture->image;
        // Fast scaling repeats pixels without smoothing, so doubled pictures show their real
        // pixels.
        const QImage big
            = image.scaled(image.size() * zoom_of(*item.picture), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        p.drawImage(item.at, big);
        p.setPen(QColor("#e8e8e8"));
        p.drawText(QPoint(item.at.x(), item.at.y() + big.height() + 11), item.picture->resource_name());
    }
    for (size_t i = 0; i < palette.size(); ++i)
        p.fillRect(kMargin + int(i % 32) * kSwatch, palette_top + int(i / 32) * kSwatch, kSwatch, kSwatch,
                   QColor(palette[i]));
    return sheet;
}
