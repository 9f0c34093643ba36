/*
 * Explains in four lines where libraries come from and offers three buttons: cancel, open the
 * website, or go on. The buttons report through the dialog's result, where 1 means go on, and
 * go_on() turns that into a bool. The colour depth is asked through a callback only when the
 * player chooses to go on, so a change made while the window is open counts.
 */
#include "dialogs/GraphicsLibraryDialog.h"

#include "platform/Deployment.h"
#include "platform/DialogLayout.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/UiFont.h"

#include <QPushButton>

namespace {
// One message per line: each line has its own place in the window.
const char* const kLines[] = {
    QT_TRANSLATE_NOOP("GraphicsLibraryDialog",
                      "Orbeline comes with two graphic libraries by default: Colored balls for true color "),
    QT_TRANSLATE_NOOP("GraphicsLibraryDialog",
                      "and 256-color modes. If you are running the desktop with more than 256 colors,"),
    QT_TRANSLATE_NOOP("GraphicsLibraryDialog",
                      "you can also download some additional Graphic and sound libraries from"),
    QT_TRANSLATE_NOOP("GraphicsLibraryDialog",
                      "the game's website. If you have already downloaded a library, simply proceed."),
};

QPushButton* button(const QString& caption, const char* name, QWidget* parent, int left, int width)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 120, width, 25);
    // Without this, QDialog would let Enter press one of these buttons; now the player has to
    // choose one deliberately.
    button->setAutoDefault(false);
    return button;
}
}  // namespace

GraphicsLibraryDialog::GraphicsLibraryDialog(QWidget* owner, DepthSource colour_depth)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), colour_depth_(std::move(colour_depth))
{
    setObjectName(QStringLiteral("GraphicsLibraryDialog"));
    setFont(platform::ui_font());
    setWindowTitle(tr("Loading additional graphic libraries"));
    setFixedSize(423, 158);

    QStringList lines;
    for (const char* line : kLines)
        lines << tr(line);
    platform::place_lines(this, lines, {8, 16}, 24);

    QPushButton* cancel = button(tr("Cancel"), "cancelButton", this, 8, 75);
    // 2 is neither Accepted (1) nor Rejected (0), but go_on() treats everything except 1 as a no.
    connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    QPushButton* website = button(tr("go to the game's website"), "websiteButton", this, 104, 129);
    // Calls no done(), so the explanation stays open and the player can still go on or cancel
    // after visiting the page.
    connect(website, &QPushButton::clicked, this, [] { platform::open_with_desktop(QUrl(download_page())); });
    QPushButton* go_on = button(tr("I have my graphic library- go on"), "goOnButton", this, 256, 163);
    connect(go_on, &QPushButton::clicked, this, &GraphicsLibraryDialog::have_library);

    platform::fit_width_to_labels(this, {go_on});
    platform::centre_on_screen(this);
}

// The host comes from the deployment settings; only the scheme and the path are fixed here.
QString GraphicsLibraryDialog::download_page()
{
    return QStringLiteral("http://") + deployment::download_host() + QStringLiteral("/software/orbel/download.html");
}

// Cancel gives 2 and Escape gives 0, so both return false.
bool GraphicsLibraryDialog::go_on()
{
    return exec() == 1;
}

// The depth is in bits per pixel: 8 bits make 256 colours and are refused, while 16 passes and
// closes the dialog with 1. A refusal shows the error and then closes with 2, so to the caller it
// looks the same as Cancel.
void GraphicsLibraryDialog::have_library()
{
    if (colour_depth_() > 8) {
        done(1);
        return;
    }
    platform::show_error_box(this, tr("Color Depth is too low!"),
                             tr("You are currently running the desktop with only 256 colors or less. Please "
                                "switch to a higher color depth before loading an graphic addon."));
    done(2);
}
