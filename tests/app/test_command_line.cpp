/*
 * Starts the built program as a child process for one command line after another and compares its
 * exit status and printed lines with what a table expects. The fixture gives each test a fresh
 * temporary folder, which holds the replay file to be checked as well as the program's own
 * settings and data. A wrong command line has to end with 64 and show the usage on standard error.
 * The developer option is also read in-process, through CommandLine alone, where the request and
 * the flag can be asked for directly.
 */
#include "app/CommandLine.h"
#include "engine/ReplayFile.h"
#include "platform/ProgramVersion.h"
#include "protocol/CoreText.h"
#include "support/RandomPlayer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The built program run as from a terminal with no display at all: no X
// server, no Wayland compositor and no platform chosen in the environment.
class CommandLineTest : public ::testing::Test {
protected:
    // Status -1 stands for a program that did not exit normally, which matches no status the tests
    // expect. The output is held as lines without their line ends, so text that ends in a newline
    // leaves an empty last entry.
    struct Outcome {
        int status = -1;
        QStringList out;
        QStringList err;
    };

    Outcome run(const QStringList& arguments, const QString& language = QStringLiteral("en"))
    {
        // The rest of the environment is kept; only the variables that could lead to a display or
        // choose a platform are taken out.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* display : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(display);
        // The expected lines are compared word for word, so the language must not depend on the
        // machine the tests run on.
        environment.insert("LANGUAGE", language);
        // Settings and data go to the temporary folder, so a run neither reads nor changes those
        // of the user who runs the tests.
        environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
        environment.insert("XDG_DATA_HOME", home.filePath("data"));
        environment.insert("XDG_RUNTIME_DIR", home.path());
        // Cases that get as far as the window would otherwise stay open until the wait below runs
        // out.
        environment.insert("ORBELINE_QUIT_AFTER_FIRST_PAINT", "1");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(ORBELINE_PROGRAM, arguments);
        // A failed start and a run longer than 30 seconds both land here. It is EXPECT and not
        // ASSERT because gtest's fatal checks can only return from a function that returns void.
        EXPECT_TRUE(program.waitForFinished(30000)) << arguments.join(' ').toStdString();
        const auto lines = [](const QByteArray& bytes) { return QString::fromLocal8Bit(bytes).split('\n'); };
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                lines(program.readAllStandardOutput()), lines(program.readAllStandardError())};
    }

    // Each call replaces the file of the call before, as the name stays the same. The QFile is
    // closed as it goes out of scope, so the bytes are on disk before the program is started on
    // them.
    QString replay_file(const QByteArray& bytes)
    {
        const QString path = home.filePath("game.replay");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }

    QTemporaryDir home;
};

TEST_F(CommandLineTest, EachCommandLineIsAnsweredWithoutADisplay)
{
    // The cases below ask for the positions after moves 0 and 2, so this game must have at least
    // two moves.
    RandomPlayer player(false, 3);
    player.play(1000);
    const QByteArray replay = core_text::bytes_of(replay_file::write(player.game().record()));
    const QString valid = replay_file(replay);
    // The usage names the program by the path it was started with, the same one run() hands to
    // QProcess.
    const QString usage = QStringLiteral("Usage: %1 [options]").arg(ORBELINE_PROGRAM);
    // Each line must appear whole, in the stream that on_error chooses. An error outweighs a
    // request for help: --help with --colour ends with 64, not 0.
    const struct {
        QStringList arguments;
        int status;
        bool on_error;  // the line is on standard error, else on standard output
        QString line;
    } cases[] = {
        {{"--help"}, 0, false, usage},
        {{"-h"}, 0, false, "  -v, --version          Show the version."},
        {{"--version"}, 0, false, "orbeline " + platform::program_version_text()},
        {{"-v"}, 0, false, "orbeline " + platform::program_version_text()},
        {{"--check-replay", valid}, 0, false, "mode difficult"},
        {{"--check-replay=" + valid}, 0, false, "mode difficult"},
        {{"--check-replay"}, 64, true, "orbeline: Missing value after '--check-replay'."},
        {{"--check-replay", valid, valid}, 64, true, "orbeline: --check-replay takes one file."},
        {{"--check-replay", valid, "--check-replay", valid}, 64, true, "orbeline: --check-replay takes one file."},
        {{"--check-replay", valid, "--at", "0"}, 0, false, "move 0"},
        {{"--check-replay", valid, "--at=2"}, 0, false, "move 2"},
        {{"--check-replay", valid, "--at", "two"}, 64, true, "orbeline: --at takes a move number, not 'two'."},
        {{"--check-replay", valid, "--at", "-1"}, 64, true, "orbeline: --at takes a move number, not '-1'."},
        {{"--check-replay", valid, "--at", "1", "--at", "2"}, 64, true, "orbeline: --at takes one move."},
        {{"--at", "2"}, 64, true, "orbeline: --at goes with --check-replay."},
        {{"--colour", "red"}, 64, true, "orbeline: Unknown option 'colour'."},
        {{"-platform"}, 64, true, "orbeline: Missing value after '-platform'."},
        {{"game.replay"}, 64, true, "orbeline: Unexpected argument 'game.replay'."},
        {{"--help", "--colour"}, 64, true, "orbeline: Unknown option 'colour'."},
        // Qt's own options reach the window, which ends after its first paint.
        {{"-platform", "offscreen", "-reverse", "-style", "Fusion"}, 0, false, ""},
        {{"--platform", "offscreen", "-style=Fusion", "-session", "1234"}, 0, false, ""},
        {{"--developer", "-platform", "offscreen"}, 0, false, ""},
        {{"--help"}, 0, false, "  --developer            Show the developer controls below the board. A game"},
    };
    for (const auto& c : cases) {
        // Names the command line in every failure below it, those inside run() included.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << outcome.err.join('\n').toStdString();
        const QStringList& lines = c.on_error ? outcome.err : outcome.out;
        if (!c.line.isEmpty()) {
            // QStringList::contains compares whole entries, so "move 2" is not satisfied by a line
            // such as "move 20".
            EXPECT_TRUE(lines.contains(c.line)) << lines.join('\n').toStdString();
        }
        // A wrong command line shows how a right one reads.
        EXPECT_EQ(outcome.err.contains(usage), c.status == 64) << outcome.err.join('\n').toStdString();
    }
}

// The developer controls are there only when the command line asks for them.
TEST(CommandLineReading, DeveloperControlsOnlyWithTheirOption)
{
    // Here the program's name is the first argument, as in argv; in run() QProcess puts it there
    // itself. One dash or two make no difference to the option, but a value given to it makes the
    // whole command line wrong and leaves the controls off.
    const struct {
        QStringList arguments;
        CommandLine::Request request;
        bool developer_controls;
    } cases[] = {
        {{"orbeline"}, CommandLine::Request::Play, false},
        {{"orbeline", "--developer"}, CommandLine::Request::Play, true},
        {{"orbeline", "-developer", "-platform", "xcb"}, CommandLine::Request::Play, true},
        {{"orbeline", "-platform", "xcb"}, CommandLine::Request::Play, false},
        {{"orbeline", "--developer=yes"}, CommandLine::Request::Wrong, false},
    };
    for (const auto& c : cases) {
        const CommandLine command_line(c.arguments);
        EXPECT_EQ(command_line.request(), c.request) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(command_line.developer_controls(), c.developer_controls) << c.arguments.join(' ').toStdString();
    }
}

// The German line is the counterpart of the English --version line expected in the table above;
// only LANGUAGE differs between the two runs.
TEST_F(CommandLineTest, HelpIsInThePlayersLanguage)
{
    const Outcome outcome = run({"--help"}, "de");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.contains("  -v, --version          Zeigt die Version."))
        << outcome.out.join('\n').toStdString();
}

}  // namespace
