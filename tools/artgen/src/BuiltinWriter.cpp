/*
 * Renders the built-in pictures, the cursors and the icons, encodes them as PNG and writes them
 * into one folder, with an .ico file of the icons at the end. Writing stops at the first failure,
 * and files written before it stay in place.
 */
#include "BuiltinWriter.h"

#include "CursorPainter.h"
#include "FileOutput.h"
#include "IcoFile.h"
#include "IconPainter.h"
#include "PosterPainter.h"
#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

#include <vector>

namespace {
// The game loads each cursor as ":/builtin/<name>.png".
QString cursor_file(Cursor hand)
{
    return core_text::to_qt(library_names::cursor(hand).name) + ".png";
}
}  // namespace

// The order counts: the PNG files are written and the entries of the .ico file are passed on in
// this sequence.
const std::vector<int>& BuiltinWriter::icon_sizes()
{
    static const std::vector<int> kSizes{16, 32, 48, 64, 128, 256};
    return kSizes;
}

bool BuiltinWriter::write(const QString& folder) const
{
    if (!FileOutput::make_folder(folder))
        return false;
    const PosterPainter posters(look_);
    const CursorPainter cursors;
    // The pictures are all rendered while this array is built, before the first of them is
    // written.
    const std::pair<QString, QImage> pictures[] = {
        {"next.png", posters.next_caption()},
        {"go_logo.png", posters.game_over()},
        {"title.png", posters.title()},
        {cursor_file(Cursor::Plain), cursors.pick_hand()},
        {cursor_file(Cursor::Pick), cursors.pick_hand2()},
        {cursor_file(Cursor::Refuse), cursors.no_hand()},
    };
    for (const auto& [file, image] : pictures)
        if (!FileOutput::write(folder + "/" + file, IcoFile::png(image)))
            return false;
    // The caption over the preview for a window scaled as a whole.
    for (int factor : library_names::kLargerFactors)
        if (!FileOutput::write(
                folder + "/" + core_text::to_qt(library_names::scaled(library_names::kNextCaption, factor)) + ".png",
                IcoFile::png(posters.next_caption(factor))))
            return false;

    std::vector<QImage> icons;
    const IconPainter painter(look_);
    for (int size : icon_sizes()) {
        // The rendered icons are kept so that the .ico file holds the same images as the PNG
        // files.
        icons.push_back(painter.icon(size));
        if (!FileOutput::write(QString("%1/orbeline-%2.png").arg(folder).arg(size), IcoFile::png(icons.back())))
            return false;
    }
    return FileOutput::write(folder + "/orbel.ico", IcoFile::encode(icons));
}
