/*
 * Command-line front end that draws one look and writes it as a library folder, built-in pictures
 * or PNG contact sheets. main() resolves the look, then runs each requested output in turn; a
 * failed one does not stop the next but turns the exit code to 1. The sheet helpers gather
 * pictures in memory, have ContactSheet lay them out and save the result through save_sheet().
 */
#include "BuiltinWriter.h"
#include "ContactSheet.h"
#include "CursorPainter.h"
#include "IconPainter.h"
#include "LibraryPictures.h"
#include "LibraryWriter.h"
#include "Look.h"
#include "PaletteQuantizer.h"
#include "PosterPainter.h"
#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool save_sheet(const QImage& sheet, const QString& path)
{
    if (sheet.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "orbeline-artgen: cannot write %s\n", qPrintable(path));
    return false;
}

// "sheet.png" for the 1x pictures, "sheet-2x.png" and so on for the larger ones.
QString sheet_path(const QString& path, int factor)
{
    if (factor == 1)
        return path;
    // At factor 2, "a.png" becomes "a-2x.png" and "a" becomes "a-2x". The match is case-sensitive,
    // so "a.PNG" becomes "a.PNG-2x"; save_sheet() names the PNG format itself and does not depend
    // on the ending.
    const QString suffix = QString("-%1x").arg(factor);
    return path.endsWith(".png") ? path.chopped(4) + suffix + ".png" : path + suffix;
}

// Keeps the order of the list. The copies are cheap because QImage shares its pixels until one is
// changed.
PictureList pictures_at(const PictureList& pictures, int factor)
{
    PictureList chosen;
    for (const NamedPicture& picture : pictures)
        if (picture.factor == factor)
            chosen.push_back(picture);
    return chosen;
}

bool write_library_sheet(const Look& look, bool low_colour, const QString& path)
{
    PictureList pictures = LibraryPictures::build(look);
    QString depth = "24-bit";
    std::vector<QRgb> palette;
    if (low_colour) {
        // Made from the untouched pictures, before the loop replaces each image with its reduced
        // form.
        const PaletteQuantizer quantizer(pictures);
        for (NamedPicture& picture : pictures)
            picture.image = quantizer.reduced(picture);
        depth = "256 colours";
        // Copied because the quantizer ends with this block; for a 24-bit sheet the palette stays
        // empty.
        palette = quantizer.palette();
    }
    const auto write_sheet = [&](int factor) {
        // The first arg() fills %1 and %2 together, the second the remaining %3, as in "glass (256
        // colours), 2x".
        const QString heading = QString("%1 (%2), %3x").arg(look.name, depth).arg(factor);
        return save_sheet(ContactSheet::render(pictures_at(pictures, factor), heading, palette),
                          sheet_path(path, factor));
    };
    bool ok = write_sheet(1);
    // The call stands before "&& ok", so a failed sheet does not keep the later ones from being
    // tried.
    for (int factor : library_names::kLargerFactors)
        ok = write_sheet(factor) && ok;
    return ok;
}

bool write_builtin_sheet(const Look& look, const QString& path)
{
    const PosterPainter posters(look);
    const CursorPainter cursors;
    const auto cursor_name = [](Cursor hand) { return core_text::to_qt(library_names::cursor(hand).name); };
    // The painter's method names do not line up with the cursors: pick_hand() draws Plain and
    // pick_hand2() draws Pick.
    PictureList pictures{{"next", posters.next_caption()},
                         {"go_logo", posters.game_over()},
                         {"title", posters.title()},
                         {cursor_name(Cursor::Plain), cursors.pick_hand()},
                         {cursor_name(Cursor::Pick), cursors.pick_hand2()},
                         {cursor_name(Cursor::Refuse), cursors.no_hand()}};
    // Unlike the library's pictures, all factors go on one sheet here; the larger captions keep
    // the name "next" and differ by their factor.
    for (int factor : library_names::kLargerFactors)
        pictures.push_back({"next", posters.next_caption(factor), factor});
    const IconPainter icons(look);
    for (int size : BuiltinWriter::icon_sizes())
        pictures.push_back({QString("icon%1").arg(size), icons.icon(size)});
    return save_sheet(ContactSheet::render(pictures, "built-in pictures"), path);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt reads QT_QPA_PLATFORM while this object is constructed, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("orbeline-artgen");

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the pictures and sounds of Orbeline.");
    parser.addHelpOption();
    const QCommandLineOption look_option("look", "Look to draw: " + Look::names().join(", ") + ".", "name", "standard");
    const QCommandLineOption library_option(
        "library", "Write the library's bitmaps, sounds and library.rc into <folder>.", "folder");
    const QCommandLineOption low_colour_option("low-colour", "Reduce the library to one 256-colour palette.");
    const QCommandLineOption builtin_option("builtin", "Write the built-in pictures and icons into <folder>.",
                                            "folder");
    const QCommandLineOption sheet_option(
        "contact-sheet", "Write a contact sheet of the library to <file>, its larger pictures to <file>-2x.png...",
        "file");
    const QCommandLineOption builtin_sheet_option("builtin-sheet", "Write a contact sheet of the built-in pictures.",
                                                  "file");
    parser.addOptions(
        {look_option, library_option, low_colour_option, builtin_option, sheet_option, builtin_sheet_option});
    // Ends the program itself after --help or on an unknown option.
    parser.process(app);

    // Has to outlive the writers and painters made from it: LibraryWriter and PosterPainter store
    // a reference, not a copy.
    const Look look = Look::by_name(parser.value(look_option));
    if (look.name.isEmpty()) {
        std::fprintf(stderr, "orbeline-artgen: unknown look '%s'\n", qPrintable(parser.value(look_option)));
        return 2;
    }
    // Applies to the library and its contact sheet; the built-in outputs are written the same with
    // or without it.
    const bool low_colour = parser.isSet(low_colour_option);
    bool ok = true;
    bool did_something = false;
    if (parser.isSet(library_option)) {
        did_something = true;
        const auto depth = low_colour ? LibraryWriter::Depth::Palette256 : LibraryWriter::Depth::TrueColour;
        ok = LibraryWriter(look, depth).write(parser.value(library_option), "library.rc") && ok;
    }
    if (parser.isSet(builtin_option)) {
        did_something = true;
        ok = BuiltinWriter(look).write(parser.value(builtin_option)) && ok;
    }
    if (parser.isSet(sheet_option)) {
        did_something = true;
        ok = write_library_sheet(look, low_colour, parser.value(sheet_option)) && ok;
    }
    if (parser.isSet(builtin_sheet_option)) {
        did_something = true;
        ok = write_builtin_sheet(look, parser.value(builtin_sheet_option)) && ok;
    }
    // Also reached with just --look or --low-colour, which choose how to draw but request no
    // output. Exit code 2 marks a usage error, as for an unknown look, and 1 an output that
    // failed.
    if (!did_something) {
        std::fprintf(stderr, "orbeline-artgen: nothing to do\n\n%s", qPrintable(parser.helpText()));
        return 2;
    }
    return ok ? 0 : 1;
}
