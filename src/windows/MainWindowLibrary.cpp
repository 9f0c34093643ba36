// How the main window picks its graphics library at start-up, and loads
// another one while the game runs.
#include "board/BoardView.h"
#include "board/NextCaption.h"
#include "dialogs/ColourDepthWarning.h"
#include "dialogs/GraphicsLibraryDialog.h"
#include "media/Cursors.h"
#include "media/LibraryPictures.h"
#include "platform/InstallFolders.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"
#include "session/GameSession.h"
#include "windows/MainWindow.h"

#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <cstdio>

namespace {
const QString kStandardLibrary = QStringLiteral("orestd.obr");
const QString kLowColourLibrary = QStringLiteral("oreslo.obr");

bool probe(const platform::ResourceModule* library)
{
    QImage scratch;
    return library && library->load_bitmap(QStringLiteral("red0005"), scratch);
}

QString installed_library_folder()
{
    for (const QString& library : {kStandardLibrary, kLowColourLibrary})
        if (const QString file = platform::find_installed_file(library); !file.isEmpty())
            return QFileInfo(file).absolutePath();
    return {};
}

QString missing_library_text(const QString& file)
{
    if (file == kLowColourLibrary)
        return MainWindow::tr("Your resource File \"oreslo.obr\" seems to be missing. \n Please re-install Orbeline.");
    return MainWindow::tr("Your resource File \"%1\" seems to be missing. Please re-install Orbeline.").arg(file);
}
}  // namespace

bool MainWindow::open_graphics_library()
{
    if (!open_remembered_library()) {
        const QString file = choose_installed_library();
        library_ = platform::ResourceModule::open(file);
        if (!probe(library_.get())) {
            library_.reset();
            platform::show_error_box(this, tr("Error while loading resources"), missing_library_text(file));
            return false;
        }
    }
    theme_ = media::Theme(library_);
    media::register_cursors();
    return true;
}

// A library the player chose earlier is used at any colour depth; one that is
// gone or damaged is passed over quietly and tried again at the next start.
bool MainWindow::open_remembered_library()
{
    const QString remembered = settings_.graphics_library();
    if (remembered.isEmpty())
        return false;
    library_ = platform::ResourceModule::open(remembered);
    const bool usable = probe(library_.get());
    load_next_caption();
    if (!usable)
        library_.reset();
    return usable;
}

QString MainWindow::choose_installed_library()
{
    if (colour_depth() > 8 || !settings_.warn_low_colour())
        return kStandardLibrary;
    ColourDepthWarning warning(this);
    warning.exec();
    settings_.set_warn_low_colour(warning.warn_again());
    return kLowColourLibrary;
}

void MainWindow::load_additional_graphics()
{
    if (!graphics_library_)
        graphics_library_ = new GraphicsLibraryDialog(this, [this] { return colour_depth(); });
    if (!graphics_library_->go_on())
        return;
    session_->pause();
    if (!library_file_) {
        library_file_ = new QFileDialog(this);
        library_file_->setNameFilter(tr("Orbeline resource file (*.obr)"));
        library_file_->setFileMode(QFileDialog::ExistingFile);
        // Where the game's own libraries are; from then on the dialog keeps
        // the folder of the file last chosen.
        if (const QString folder = installed_library_folder(); !folder.isEmpty())
            library_file_->setDirectory(folder);
        // The completion list of a typed name can open after the dialog has
        // closed and then stays over the board; completing in place cannot.
        for (QCompleter* completer : library_file_->findChildren<QCompleter*>())
            completer->setCompletionMode(QCompleter::InlineCompletion);
    }
    // A sound of the old library may still be playing from it: it is let go
    // only once the timers run again.
    const std::shared_ptr<platform::ResourceModule> replaced = library_;
    if (library_file_->exec() == QDialog::Accepted && !library_file_->selectedFiles().isEmpty())
        switch_library(library_file_->selectedFiles().constFirst());
    session_->resume();
}

// A file that is no library, and a library that lacks a picture or a sound
// the game needs or holds one damaged, is refused with the reason before it
// replaces the current one: the game would otherwise show a broken board at
// the next redraw.
bool MainWindow::switch_library(const QString& file)
{
    QString unusable;
    std::shared_ptr<platform::ResourceModule> candidate = platform::ResourceModule::open(file, &unusable);
    if (candidate)
        unusable = media::first_unusable_resource(*candidate);
    if (!unusable.isEmpty()) {
        const QString text = tr("The file \"%1\" cannot be used as a graphics library: %2.")
                                 .arg(QDir::toNativeSeparators(file), unusable);
        // Also for the session's log, as a failed save is.
        std::fprintf(stderr, "orbeline: %s\n", text.toLocal8Bit().constData());
        platform::show_error_box(this, tr("Load Additional Graphics"), text);
        return false;
    }
    use_library(std::move(candidate));
    settings_.set_graphics_library(file);
    load_next_caption();
    return true;
}

// The same balls, preview and score in the new library's pictures; the
// pictures it lacks are reported afresh.
void MainWindow::use_library(std::shared_ptr<platform::ResourceModule> library)
{
    library_ = std::move(library);
    session_->set_library(library_);
    theme_ = media::Theme(library_);
    board_view_->set_theme(&theme_);
}

void MainWindow::load_next_caption()
{
    board_view_->set_next_caption(next_caption_sizes(library_.get()));
}
