// Settings > Load Additional Graphics: another library file replaces the
// current one while the game runs.
#include "dialogs/Tgame_over.h"
#include "engine/Spielklasse.h"
#include "engine/TMyImage.h"
#include "main/TForm1.h"
#include "main/Tabout_box.h"
#include "media/LibraryPictures.h"
#include "media/Tload_libraries.h"
#include "platform/ImageControl.h"
#include "platform/ResourceModule.h"
#include "scores/lcd.h"

#include <QCompleter>
#include <QFileDialog>

void TForm1::LoadAdditionalGraphics1Click()
{
    if (load_libraries->exec() != 1)
        return;
    movetimer.stop();
    highlighttimer.stop();
    if (!OpenDialog1) {
        OpenDialog1 = new QFileDialog(this);
        OpenDialog1->setNameFilter(QStringLiteral("Orbeline resource file (*.obr)"));
        OpenDialog1->setFileMode(QFileDialog::ExistingFile);
        // The completion list of a typed name can open after the dialog has
        // closed and then stays over the board; completing in place cannot.
        for (QCompleter* completer : OpenDialog1->findChildren<QCompleter*>())
            completer->setCompletionMode(QCompleter::InlineCompletion);
    }
    // A sound of the old library may still be playing from it: it is let go
    // only once the timers run again.
    const std::shared_ptr<platform::ResourceModule> replaced = LibraryModule;
    if (OpenDialog1->exec() == QDialog::Accepted && !OpenDialog1->selectedFiles().isEmpty())
        switch_library(OpenDialog1->selectedFiles().constFirst());
    movetimer.start();
    highlighttimer.start();
}

// A file that is no library, or has no empty square, changes nothing and says nothing.
bool TForm1::switch_library(const QString& file)
{
    const std::shared_ptr<platform::ResourceModule> candidate = platform::ResourceModule::open(file);
    if (!media::loadOptionalPicture(candidate.get(), QStringLiteral("empty"), *engine->squares[0]))
        return false;
    LibraryModule = candidate;
    media::forgetReportedPictures();
    redraw_from_library();
    Settings.setLine(SettingsStore::GraphicsLibrary, file);
    const bool shown = media::loadOptionalPicture(library(), QStringLiteral("title"), *about_box->Image1)
        && media::loadOptionalPicture(library(), QStringLiteral("game_over"), *game_over->go_logo)
        && media::loadOptionalPicture(library(), QStringLiteral("next"), *Image2);
    Q_UNUSED(shown);
    return true;
}

// The same balls, preview and score in the new pictures.
void TForm1::redraw_from_library()
{
    for (int n = 0; n < 81; ++n)
        engine->set_picture(n, engine->squares[n]->color);
    for (int k = 0; k < 3; ++k) {
        const TMyImage* slot = engine->next_squares[engine->next_slot];
        engine->show_next(slot->color, slot->joker_type);
    }
    engine->score_display->set_value(engine->score_display->get_value());
}
