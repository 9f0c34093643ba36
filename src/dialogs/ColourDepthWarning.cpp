/*
 * Shows a fixed five-line warning with an OK button and a check box. The caller runs the dialog
 * and afterwards asks warn_again(), since the dialog's result says nothing about the box. Nothing
 * is stored here, so keeping the answer for the next start is up to the caller.
 */
#include "dialogs/ColourDepthWarning.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
// One message per line: each line has its own place in the window.
const char* const kLines[] = {
    QT_TRANSLATE_NOOP("ColourDepthWarning", "You are currently running the desktop at 256 Colors or less."),
    QT_TRANSLATE_NOOP("ColourDepthWarning",
                      "Orbeline will run at this color resolution, but it would look MUCH BETTER"),
    QT_TRANSLATE_NOOP("ColourDepthWarning", "with a higher color depth. It is HIGHLY RECOMMENDED that you"),
    QT_TRANSLATE_NOOP("ColourDepthWarning",
                      "switch to High or True Color and restart Orbeline. If you play in 256-color"),
    QT_TRANSLATE_NOOP("ColourDepthWarning", "mode, the screen will be flashing from time to time."),
};
}  // namespace

ColourDepthWarning::ColourDepthWarning(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ColourDepthWarning"));
    setFont(platform::ui_font());
    setWindowTitle(tr("Warning! Please read closely!"));
    setFixedSize(343, 181);

    QStringList lines;
    // QT_TRANSLATE_NOOP only marks the texts for translation; the lookup happens here. It works
    // because the context given there is this class's name, which tr() uses as well.
    for (const char* line : kLines)
        lines << tr(line);
    platform::place_lines(this, lines, {8, 8}, 24);

    auto* ok_button = new QPushButton(tr("OK"), this);
    ok_button->setObjectName(QStringLiteral("okButton"));
    ok_button->setGeometry(224, 144, 89, 33);
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, [this] { done(1); });

    never_again_ = new QCheckBox(tr("Never warn me again"), this);
    never_again_->setObjectName(QStringLiteral("neverAgainBox"));
    never_again_->setGeometry(8, 144, 161, 17);

    platform::fit_width_to_labels(this, {ok_button});
    // Centring comes after the width is fitted, because the centre depends on the final width.
    platform::centre_on_screen(this);
}

// The box is a child of the dialog and keeps its state once the window is closed, so this can be
// read until the dialog is destroyed. An unticked box gives true, however the window was closed.
bool ColourDepthWarning::warn_again() const
{
    return !never_again_->isChecked();
}
