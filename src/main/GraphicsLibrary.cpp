// How the main window picks its graphics library at start-up.
#include "dialogs/ColourDepthWarning.h"
#include "main/BoardView.h"
#include "main/MainWindow.h"
#include "media/Cursors.h"
#include "platform/ColorDepth.h"
#include "platform/MessageBox.h"
#include "platform/ResourceModule.h"

#include <QCheckBox>

namespace {
const QString kStandardLibrary = QStringLiteral("orestd.obr");
const QString kLowColorLibrary = QStringLiteral("oreslo.obr");

// The null test comes first, so a file that did not open fails here without being read. The
// picture lands in a scratch image that is thrown away: only whether it loads counts.
bool probe(const platform::ResourceModule* library)
{
    QImage scratch;
    return library && library->loadBitmap(QStringLiteral("red0005"), scratch);
}

QString missing_library_text(const QString& file)
{
    if (file == kLowColorLibrary)
        return QStringLiteral("Your resource File \"oreslo.obr\" seems to be missing. \n Please re-install Orbeline.");
    return QStringLiteral("Your resource File \"%1\" seems to be missing. Please re-install Orbeline.").arg(file);
}
}  // namespace

// Tries the remembered library first, then an installed one, which must pass the same probe. On
// false the player has been told and LibraryModule is empty.
bool MainWindow::OpenGraphicsLibrary()
{
    if (!open_remembered_library()) {
        const QString file = choose_installed_library();
        LibraryModule = platform::ResourceModule::open(file);
        if (!probe(LibraryModule.get())) {
            // Let go before the error box, so nothing can draw from the rejected library while the
            // box is open.
            LibraryModule.reset();
            platform::showErrorBox(this, QStringLiteral("Error while loading resources"), missing_library_text(file));
            return false;
        }
    }
    // The theme is built from LibraryModule, so the choice must be settled by now.
    theme = media::Theme(LibraryModule);
    media::registerCursors();
    return true;
}

// A library the player chose earlier is used at any colour depth; one that is
// gone or damaged is passed over quietly and tried again at the next start.
bool MainWindow::open_remembered_library()
{
    const QString remembered = Settings.line(SettingsStore::GraphicsLibrary);
    // Leaves before LibraryModule is touched: with 10 settings lines nothing counts as remembered,
    // with 11 the line is used unless it reads "1".
    if (Settings.count() <= 10 || remembered == QStringLiteral("1"))
        return false;
    LibraryModule = platform::ResourceModule::open(remembered);
    const bool usable = probe(LibraryModule.get());
    load_next_caption();
    if (!usable)
        LibraryModule.reset();
    return usable;
}

QString MainWindow::choose_installed_library()
{
    // A depth of 24 returns here without a question; 8 goes on.
    if (ColorDepth() > 8)
        return kStandardLibrary;
    if (Settings.number(SettingsStore::WarnLowColor) == 0)
        return kStandardLibrary;
    ColourDepthWarning warning(this);
    warning.exec();
    // Stored however the warning was closed, since the result of exec is not looked at: ticked
    // gives 0, unticked 1.
    Settings.setNumber(SettingsStore::WarnLowColor, warning.CheckBox1->isChecked() ? 0 : 1);
    return kLowColorLibrary;
}

int MainWindow::ColorDepth() const
{
    return platform::colorDepth(this);
}
