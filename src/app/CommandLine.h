#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>

// What the program's command line asks for: the game (with the developer
// controls after --developer), --check-replay FILE (with --at N), --help, --version, or
// nothing it understands. It is read before any
// application object exists, so that none of these needs a display. Qt's
// own options (-platform, -display, -style, -session and the others
// QGuiApplication, QApplication and the xcb platform take) are known here
// and left in argv for QApplication.
class CommandLine {
public:
    enum class Request { Play, CheckReplay, Help, Version, Wrong };

    // The arguments as the program got them, the program's name first.
    explicit CommandLine(const QStringList& arguments);
    static QStringList arguments_of(int argc, char** argv);

    Request request() const { return request_; }
    // The file of --check-replay.
    QString replay_file() const { return replay_file_; }
    // With --at: the move after which the position is printed, 0 the start.
    std::optional<int> at_move() const { return at_move_; }
    // --developer: the game shows the controls that change it beyond its moves.
    bool developer_controls() const { return developer_controls_; }

    // Prints the answer to Help and Version on `out`, to Wrong the problem
    // and the help on `err`, in the language whose translations are
    // installed by then; returns the exit status: 0, or 64 for Wrong.
    int answer(std::FILE* out, std::FILE* err) const;

    static constexpr int kExitUsage = 64;

private:
    QStringList arguments_;
    Request request_ = Request::Play;
    QString replay_file_;
    bool developer_controls_ = false;
    std::optional<int> at_move_;
};
