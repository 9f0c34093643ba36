// Writes pictures of a graphics library as PNG files, so scripts can compare
// the screen with what the library holds: dump_picture <library> <folder> <name>...
#include "platform/ResourceModule.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <library> <folder> <name>...\n", argv[0]);
        return 2;
    }
    const auto library = platform::ResourceModule::open(QString::fromLocal8Bit(argv[1]));
    if (!library) {
        std::fprintf(stderr, "not a graphics library: %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        QImage picture;
        const QString name = QString::fromLocal8Bit(argv[i]);
        if (!library->load_bitmap(name, picture) || !picture.save(folder.filePath(name + ".png"))) {
            std::fprintf(stderr, "cannot dump %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
