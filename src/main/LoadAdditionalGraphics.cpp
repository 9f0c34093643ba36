// Settings > Load Additional Graphics: another library file replaces the
// current one while the game runs.
#include "dialogs/AboutDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GraphicsLibraryDialog.h"
#include "engine/LibraryNames.h"
#include "main/BoardView.h"
#include "main/MainWindow.h"
#include "media/LibraryPictures.h"
#include "platform/ImageControl.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"

#include <QCompleter>
#include <QDir>
#include <QFileDialog>

void MainWindow::LoadAdditionalGraphics1Click()
{
    if (!load_libraries)
        load_libraries = new GraphicsLibraryDialog(this, [this] { return ColorDepth(); });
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

// A file that is no library changes nothing and says nothing. A library that
// lacks a picture or a sound the game needs, or holds one damaged, is refused
// before it replaces the current one: the game would otherwise show a
// broken board at the next redraw.
bool MainWindow::switch_library(const QString& file)
{
    std::shared_ptr<platform::ResourceModule> candidate = platform::ResourceModule::open(file);
    if (!candidate)
        return false;
    const QString unusable = media::firstUnusableResource(*candidate);
    if (!unusable.isEmpty()) {
        platform::showErrorBox(this, QStringLiteral("Load Additional Graphics"),
                               QStringLiteral("The file \"%1\" cannot be used as a graphics library: %2.")
                                   .arg(QDir::toNativeSeparators(file), unusable));
        return false;
    }
    use_library(std::move(candidate));
    Settings.setLine(SettingsStore::GraphicsLibrary, file);
    media::loadOptionalPicture(library(), QString::fromLatin1(library_names::kTitle), *about_box->Image1);
    media::loadOptionalPicture(library(), QString::fromLatin1(library_names::kGameOver), *game_over->go_logo);
    load_next_caption();
    return true;
}

// The same balls, preview and score in the new library's pictures; the
// pictures it lacks are reported afresh.
void MainWindow::use_library(std::shared_ptr<platform::ResourceModule> library)
{
    LibraryModule = std::move(library);
    theme = media::Theme(LibraryModule);
    board_view->set_theme(&theme);
}

// The caption over the preview: the library's own, or else the program's, so
// that an add-on's caption goes with the add-on.
// The program's own caption, for libraries without one.
std::vector<QImage> MainWindow::builtin_caption()
{
    return {QImage(QStringLiteral(":/builtin/next.png")), QImage(QStringLiteral(":/builtin/next_2x.png")),
            QImage(QStringLiteral(":/builtin/next_3x.png"))};
}

void MainWindow::load_next_caption()
{
    QImage caption;
    const QString name = QString::fromLatin1(library_names::kNextCaption);
    if (!LibraryModule || !LibraryModule->loadBitmap(name, caption)) {
        board_view->set_next_caption(builtin_caption());
        return;
    }
    std::vector<QImage> sizes{caption};
    for (const int factor : library_names::kLargerFactors)
        if (LibraryModule->loadBitmap(library_names::scaled(name, factor), caption))
            sizes.push_back(caption);
    board_view->set_next_caption(sizes);
}
