#include "dialogs/GraphicsLibraryDialog.h"

#include "platform/Deployment.h"
#include "platform/DialogLayout.h"
#include "platform/MessageBox.h"
#include "platform/ShellOpen.h"
#include "platform/UiFont.h"

#include <QPushButton>

namespace {
const QStringList kLines{
    QStringLiteral("Orbeline comes with two graphic libraries by default: Colored balls for true color "),
    QStringLiteral("and 256-color modes. If you are running the desktop with more than 256 colors,"),
    QStringLiteral("you can also download some additional Graphic and sound libraries from"),
    QStringLiteral("the game's website. If you have already downloaded a library, simply proceed."),
};

QPushButton* button(const QString& caption, QWidget* parent, int left, int width)
{
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(left, 120, width, 25);
    button->setAutoDefault(false);
    return button;
}
}  // namespace

GraphicsLibraryDialog::GraphicsLibraryDialog(QWidget* owner, DepthSource color_depth)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), color_depth_(std::move(color_depth))
{
    setObjectName(QStringLiteral("load_libraries"));
    setFont(platform::uiFont());
    setWindowTitle(QStringLiteral("Loading additional graphic libraries"));
    setFixedSize(423, 158);

    platform::placeLines(this, kLines, {8, 16}, 24);

    Button3 = button(QStringLiteral("Cancel"), this, 8, 75);
    connect(Button3, &QPushButton::clicked, this, &GraphicsLibraryDialog::Button3Click);
    Button2 = button(QStringLiteral("go to the game's website"), this, 104, 129);
    connect(Button2, &QPushButton::clicked, this, &GraphicsLibraryDialog::Button2Click);
    Button1 = button(QStringLiteral("I have my graphic library- go on"), this, 256, 163);
    connect(Button1, &QPushButton::clicked, this, &GraphicsLibraryDialog::Button1Click);

    platform::fitWidthToLabels(this, {Button1});
    platform::centreOnScreen(this);
}

QString GraphicsLibraryDialog::download_page()
{
    return QStringLiteral("http://") + Deployment::downloadHost() + QStringLiteral("/software/orbel/download.html");
}

void GraphicsLibraryDialog::Button1Click()
{
    if (color_depth_() > 8) {
        done(1);
        return;
    }
    platform::showErrorBox(this, QStringLiteral("Color Depth is too low!"),
                           QStringLiteral("You are currently running the desktop with only 256 colors or less. Please "
                                          "switch to a higher color depth before loading an graphic addon."));
    done(2);
}

void GraphicsLibraryDialog::Button2Click()
{
    platform::openWithDesktop(QUrl(download_page()));
}

void GraphicsLibraryDialog::Button3Click()
{
    done(2);
}
