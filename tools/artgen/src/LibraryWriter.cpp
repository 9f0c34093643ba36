/*
 * Writes the pictures and sounds of a look as files and lists each in a resource script. The first
 * failure ends the run with false, and files written before it stay in the folder. The script is
 * written last, after everything it names.
 */
#include "LibraryWriter.h"

#include "BmpWriter.h"
#include "FileOutput.h"
#include "LibraryPictures.h"
#include "PaletteQuantizer.h"
#include "SoundSynth.h"

#include <memory>

bool LibraryWriter::write(const QString& folder, const QString& script_name) const
{
    if (!FileOutput::make_folder(folder))
        return false;
    const PictureList pictures = LibraryPictures::build(look_);
    std::unique_ptr<PaletteQuantizer> quantizer;
    // One palette is built from the whole list, so all bitmaps of the library share it.
    if (depth_ == Depth::Palette256)
        quantizer = std::make_unique<PaletteQuantizer>(pictures);

    QByteArray script;
    for (const NamedPicture& picture : pictures) {
        const QString name = picture.resource_name();
        const QString file = name + ".bmp";
        const QByteArray bmp = quantizer ? BmpWriter::paletted(picture.image.width(), picture.image.height(),
                                                               quantizer->indices(picture), quantizer->palette())
                                         : BmpWriter::true_colour(picture.image);
        if (!FileOutput::write(folder + "/" + file, bmp))
            return false;
        // A picture with the resource name lcd0 gives the line lcd0 BITMAP "lcd0.bmp".
        script += QString("%1 BITMAP \"%2\"\n").arg(name, file).toLatin1();
    }
    for (const QString& sound : SoundSynth::names()) {
        const QString file = sound + ".wav";
        if (!FileOutput::write(folder + "/" + file, SoundSynth::wave(sound)))
            return false;
        script += QString("%1 WAVE \"%2\"\n").arg(sound, file).toLatin1();
    }
    return FileOutput::write(folder + "/" + script_name, script);
}
