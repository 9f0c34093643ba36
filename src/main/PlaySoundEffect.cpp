// The main window's three sound effects, played from the current library.
#include "engine/Game.h"
#include "engine/LibraryNames.h"
#include "main/MainWindow.h"
#include "platform/Assert.h"
#include "platform/ResourceModule.h"
#include "platform/SoundOutput.h"

#include <QApplication>

void MainWindow::PlaySoundEffect(int sound_nr)
{
    platform::assertion((sound_nr >= 1) && (sound_nr <= 3), "(sound_nr>=1)&&(sound_nr<=3)", "main", 524);
    if (!engine->sound_on)
        return;
    // The number indexes kSounds directly, hence the range asserted above; a null LibraryModule
    // yields no wave.
    const auto wave
        = LibraryModule ? LibraryModule->wave(QLatin1String(library_names::kSounds[sound_nr])) : std::nullopt;
    // With sound on, a wave that could not be had gives way to the system beep.
    if (wave)
        platform::SoundOutput::instance().play(*wave);
    else
        QApplication::beep();
}
