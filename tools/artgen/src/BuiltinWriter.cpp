#include "BuiltinWriter.h"

#include "CursorPainter.h"
#include "FileOutput.h"
#include "IcoFile.h"
#include "IconPainter.h"
#include "PosterPainter.h"

#include <vector>

const std::vector<int>& BuiltinWriter::iconSizes()
{
    static const std::vector<int> sizes{16, 32, 48, 64, 128, 256};
    return sizes;
}

bool BuiltinWriter::write(const QString& folder) const
{
    if (!FileOutput::makeFolder(folder))
        return false;
    const PosterPainter posters(look_);
    const CursorPainter cursors;
    const std::pair<QString, QImage> pictures[] = {
        {"next.png", posters.nextCaption()},  {"go_logo.png", posters.gameOver()},    {"title.png", posters.title()},
        {"pickhand.png", cursors.pickHand()}, {"pickhand2.png", cursors.pickHand2()}, {"nohand.png", cursors.noHand()},
    };
    for (const auto& [file, image] : pictures)
        if (!FileOutput::write(folder + "/" + file, IcoFile::png(image)))
            return false;

    std::vector<QImage> icons;
    const IconPainter painter(look_);
    for (int size : iconSizes()) {
        icons.push_back(painter.icon(size));
        if (!FileOutput::write(QString("%1/orbeline-%2.png").arg(folder).arg(size), IcoFile::png(icons.back())))
            return false;
    }
    return FileOutput::write(folder + "/orbel.ico", IcoFile::encode(icons));
}
