// The smallest window program: shows one window and, with
// ORBELINE_QUIT_AFTER_FIRST_PAINT set, ends the moment it has been painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(361, 431);
    window.show();
    if (qEnvironmentVariableIsSet("ORBELINE_QUIT_AFTER_FIRST_PAINT"))
        QTimer::singleShot(0, &app, [&] {
            window.repaint();
            std::_Exit(EXIT_SUCCESS);
        });
    return app.exec();
}
