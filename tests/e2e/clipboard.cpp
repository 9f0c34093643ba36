// The X clipboard for runs of the real program, as a player's other programs
// would use it.
//
//   orbeline_clipboard set TEXT   owns the clipboard with TEXT (any characters,
//                                 line breaks too), prints "ready", and keeps it
//                                 until its stdin closes or a minute has passed:
//                                 X keeps no copy of a clipboard's text itself
//   orbeline_clipboard get        prints the clipboard's text as UTF-8
#include <QClipboard>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
constexpr int kLongestKeep = 60000;

int keep(QGuiApplication& app, const char* text)
{
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
    std::puts("ready");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QGuiApplication::quit();
    });
    QTimer::singleShot(kLongestKeep, &app, &QGuiApplication::quit);
    return QGuiApplication::exec();
}
}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "set") == 0)
        return keep(app, argv[2]);
    if (argc == 2 && std::strcmp(argv[1], "get") == 0) {
        const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
        return 0;
    }
    std::fputs("usage: orbeline_clipboard set TEXT | get\n", stderr);
    return 2;
}
