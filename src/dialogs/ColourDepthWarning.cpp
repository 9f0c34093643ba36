#include "dialogs/ColourDepthWarning.h"

#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QCheckBox>
#include <QPushButton>

namespace {
const QStringList kLines{
    QStringLiteral("You are currently running the desktop at 256 Colors or less."),
    QStringLiteral("Orbeline will run at this color resolution, but it would look MUCH BETTER"),
    QStringLiteral("with a higher color depth. It is HIGHLY RECOMMENDED that you"),
    QStringLiteral("switch to High or True Color and restart Orbeline. If you play in 256-color"),
    QStringLiteral("mode, the screen will be flashing from time to time."),
};
}  // namespace

ColourDepthWarning::ColourDepthWarning(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("ColourDepthWarning"));
    setFont(platform::ui_font());
    setWindowTitle(QStringLiteral("Warning! Please read closely!"));
    setFixedSize(343, 181);

    platform::place_lines(this, kLines, {8, 8}, 24);

    auto* ok_button = new QPushButton(QStringLiteral("OK"), this);
    ok_button->setObjectName(QStringLiteral("okButton"));
    ok_button->setGeometry(224, 144, 89, 33);
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, [this] { done(1); });

    never_again_ = new QCheckBox(QStringLiteral("Never warn me again"), this);
    never_again_->setObjectName(QStringLiteral("neverAgainBox"));
    never_again_->setGeometry(8, 144, 161, 17);

    platform::fit_width_to_labels(this, {ok_button});
    platform::centre_on_screen(this);
}

bool ColourDepthWarning::warn_again() const
{
    return !never_again_->isChecked();
}
