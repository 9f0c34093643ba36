// Writes the pictures the website's viewer shows, from a graphics library, as
// PNG files at each size the library holds them:
//   orbeline-webpictures LIBRARY FOLDER LIST
// Every square picture, the score digits and the "next" caption (the
// library's own, else the one the game carries) go into FOLDER as <name>.png,
// <name>_2x.png and <name>_3x.png; LIST then names each file, one a line, as
// "<folder's name>/<file>". Any other PNG file in FOLDER is removed first.
#include "PngFile.h"
#include "board/NextCaption.h"
#include "engine/LibraryNames.h"
#include "media/LibraryPictures.h"
#include "platform/ResourceModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <cstdio>
#include <vector>

namespace {
constexpr int kSizes = 1 + static_cast<int>(library_names::kLargerFactors.size());

bool write_file(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// The picture at each size, 1x first; empty when the library lacks one.
std::vector<QImage> sizes_of(const platform::ResourceModule& library, const QString& name)
{
    if (name == QLatin1String(library_names::kNextCaption))
        return next_caption_sizes(&library);
    std::vector<QImage> sizes;
    for (int factor = 1; factor <= kSizes; ++factor) {
        QImage picture;
        if (!library.load_bitmap(media::scaled_picture(name, factor), picture))
            return {};
        sizes.push_back(picture);
    }
    return sizes;
}

void remove_old_pictures(QDir folder)
{
    for (const QString& old : folder.entryList({QStringLiteral("*.png")}, QDir::Files))
        folder.remove(old);
}
}  // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s LIBRARY FOLDER LIST\n", argv[0]);
        return 2;
    }
    QString problem;
    const auto library = platform::ResourceModule::open(QFile::decodeName(argv[1]), &problem);
    if (!library) {
        std::fprintf(stderr, "%s is no graphics library: %s\n", argv[1], qPrintable(problem));
        return 1;
    }
    const QDir folder(QFile::decodeName(argv[2]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[2]);
        return 1;
    }
    remove_old_pictures(folder);
    QStringList names = media::required_pictures();
    names << QString::fromLatin1(library_names::kNextCaption);
    QByteArray list;
    for (const QString& name : names) {
        const std::vector<QImage> sizes = sizes_of(*library, name);
        if (static_cast<int>(sizes.size()) != kSizes) {
            std::fprintf(stderr, "%s lacks the picture %s at one of its sizes\n", argv[1], qPrintable(name));
            return 1;
        }
        for (int factor = 1; factor <= kSizes; ++factor) {
            const QString file = media::scaled_picture(name, factor) + QStringLiteral(".png");
            if (!write_file(folder.filePath(file), png_file::encoded(sizes[static_cast<std::size_t>(factor - 1)]))) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(file)));
                return 1;
            }
            list += (folder.dirName() + QLatin1Char('/') + file).toLatin1() + '\n';
        }
    }
    if (!write_file(QFile::decodeName(argv[3]), list)) {
        std::fprintf(stderr, "cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
