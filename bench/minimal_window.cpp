// The smallest window program: shows one window and, with
// ORBELINE_QUIT_AFTER_FIRST_PAINT set, quits once it has been painted.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(361, 431);
    window.show();
    if (qEnvironmentVariableIsSet("ORBELINE_QUIT_AFTER_FIRST_PAINT"))
        QTimer::singleShot(0, &app, [&] {
            window.repaint();
            QCoreApplication::quit();
        });
    return app.exec();
}
