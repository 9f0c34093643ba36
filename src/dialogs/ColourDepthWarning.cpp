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
    setObjectName(QStringLiteral("cd_warning1"));
    setFont(platform::uiFont());
    setWindowTitle(QStringLiteral("Warning! Please read closely!"));
    setFixedSize(343, 181);

    platform::placeLines(this, kLines, {8, 8}, 24);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(224, 144, 89, 33);
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &ColourDepthWarning::Button1Click);

    CheckBox1 = new QCheckBox(QStringLiteral("Never warn me again"), this);
    CheckBox1->setGeometry(8, 144, 161, 17);

    platform::fitWidthToLabels(this, {Button1});
    platform::centreOnScreen(this);
}

void ColourDepthWarning::Button1Click()
{
    done(1);
}
