// The smallest window program to compare the game's start-up with: a main
// window with a menu bar and nothing in it. With ORBELINE_QUIT_AFTER_FIRST_PAINT
// set, it ends the moment it has been painted.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    for (const char* title : {"&Game", "&Settings", "&Help"})
        window.menuBar()->addMenu(QString::fromLatin1(title));
    window.resize(361, 431);
    window.show();
    if (qEnvironmentVariableIsSet("ORBELINE_QUIT_AFTER_FIRST_PAINT"))
        QTimer::singleShot(0, &app, [&] {
            window.repaint();
            std::_Exit(EXIT_SUCCESS);
        });
    return QApplication::exec();
}
