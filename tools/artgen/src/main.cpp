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

#include <QCommandLineParser>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool saveSheet(const QImage& sheet, const QString& path)
{
    if (sheet.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "orbeline-artgen: cannot write %s\n", qPrintable(path));
    return false;
}

// "sheet.png" for the 1x pictures, "sheet-2x.png" and so on for the larger ones.
QString sheetPath(const QString& path, int factor)
{
    if (factor == 1)
        return path;
    const QString suffix = QString("-%1x").arg(factor);
    return path.endsWith(".png") ? path.chopped(4) + suffix + ".png" : path + suffix;
}

PictureList picturesAt(const PictureList& pictures, int factor)
{
    PictureList chosen;
    for (const NamedPicture& picture : pictures)
        if (picture.factor == factor)
            chosen.push_back(picture);
    return chosen;
}

bool writeLibrarySheet(const Look& look, bool lowColour, const QString& path)
{
    PictureList pictures = LibraryPictures::build(look);
    QString depth = "24-bit";
    std::vector<QRgb> palette;
    if (lowColour) {
        const PaletteQuantizer quantizer(pictures);
        for (NamedPicture& picture : pictures)
            picture.image = quantizer.reduced(picture);
        depth = "256 colours";
        palette = quantizer.palette();
    }
    const auto writeSheet = [&](int factor) {
        const QString heading = QString("%1 (%2), %3x").arg(look.name, depth).arg(factor);
        return saveSheet(ContactSheet::render(picturesAt(pictures, factor), heading, palette), sheetPath(path, factor));
    };
    bool ok = writeSheet(1);
    for (int factor : library_names::kLargerFactors)
        ok = writeSheet(factor) && ok;
    return ok;
}

bool writeBuiltinSheet(const Look& look, const QString& path)
{
    const PosterPainter posters(look);
    const CursorPainter cursors;
    PictureList pictures{{"next", posters.nextCaption()},    {"go_logo", posters.gameOver()},
                         {"title", posters.title()},         {"pickhand", cursors.pickHand()},
                         {"pickhand2", cursors.pickHand2()}, {"nohand", cursors.noHand()}};
    for (int factor : library_names::kLargerFactors)
        pictures.push_back({"next", posters.nextCaption(factor), factor});
    const IconPainter icons(look);
    for (int size : BuiltinWriter::iconSizes())
        pictures.push_back({QString("icon%1").arg(size), icons.icon(size)});
    return saveSheet(ContactSheet::render(pictures, "built-in pictures"), path);
}

}  // namespace

int main(int argc, char* argv[])
{
    // Drawing text needs a GUI application, but never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName("orbeline-artgen");

    QCommandLineParser parser;
    parser.setApplicationDescription("Draws the pictures and sounds of Orbeline.");
    parser.addHelpOption();
    const QCommandLineOption lookOption("look", "Look to draw: " + Look::names().join(", ") + ".", "name", "standard");
    const QCommandLineOption libraryOption(
        "library", "Write the library's bitmaps, sounds and library.rc into <folder>.", "folder");
    const QCommandLineOption lowColourOption("low-colour", "Reduce the library to one 256-colour palette.");
    const QCommandLineOption builtinOption("builtin", "Write the built-in pictures and icons into <folder>.", "folder");
    const QCommandLineOption sheetOption(
        "contact-sheet", "Write a contact sheet of the library to <file>, its larger pictures to <file>-2x.png...",
        "file");
    const QCommandLineOption builtinSheetOption("builtin-sheet", "Write a contact sheet of the built-in pictures.",
                                                "file");
    parser.addOptions({lookOption, libraryOption, lowColourOption, builtinOption, sheetOption, builtinSheetOption});
    parser.process(app);

    const Look look = Look::byName(parser.value(lookOption));
    if (look.name.isEmpty()) {
        std::fprintf(stderr, "orbeline-artgen: unknown look '%s'\n", qPrintable(parser.value(lookOption)));
        return 2;
    }
    const bool lowColour = parser.isSet(lowColourOption);
    bool ok = true;
    bool didSomething = false;
    if (parser.isSet(libraryOption)) {
        didSomething = true;
        const auto depth = lowColour ? LibraryWriter::Depth::Palette256 : LibraryWriter::Depth::TrueColour;
        ok = LibraryWriter(look, depth).write(parser.value(libraryOption), "library.rc") && ok;
    }
    if (parser.isSet(builtinOption)) {
        didSomething = true;
        ok = BuiltinWriter(look).write(parser.value(builtinOption)) && ok;
    }
    if (parser.isSet(sheetOption)) {
        didSomething = true;
        ok = writeLibrarySheet(look, lowColour, parser.value(sheetOption)) && ok;
    }
    if (parser.isSet(builtinSheetOption)) {
        didSomething = true;
        ok = writeBuiltinSheet(look, parser.value(builtinSheetOption)) && ok;
    }
    if (!didSomething) {
        std::fprintf(stderr, "orbeline-artgen: nothing to do\n\n%s", qPrintable(parser.helpText()));
        return 2;
    }
    return ok ? 0 : 1;
}
