#include "main/TForm1.h"
#include "platform/SoundOutput.h"
#include "platform/TerminationSignals.h"
#include "platform/UiFont.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>
#include <cstdlib>

int main(int argc, char** argv)
{
    // The board is pixel art: on a high-density screen it is scaled by a
    // whole factor, pixel for pixel, never blurred by a fractional one.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tundrasoft"));
    QCoreApplication::setApplicationName(QStringLiteral("orbeline"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tundrasoft.Orbeline"));
    QApplication::setFont(platform::uiFont());

    TForm1 form;
    // A logout, a kill or Ctrl+C in a terminal saves the game as closing does,
    // from the first window of the start-up on.
    const platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, &form, &TForm1::end_on_request);
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager&) { form.save_for_session(); },
        Qt::DirectConnection);
    if (!form.init())
        return EXIT_FAILURE;
    form.show();
    // Lets start-up be measured from launch to the first painted window: the
    // process ends right there, saving nothing.
    if (qEnvironmentVariableIsSet("ORBELINE_QUIT_AFTER_FIRST_PAINT"))
        QTimer::singleShot(0, &app, [&form] {
            form.repaint();
            std::_Exit(EXIT_SUCCESS);
        });
    const int status = QApplication::exec();
    platform::SoundOutput::instance().close();
    return status;
}
