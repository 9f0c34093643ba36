/*
 * Turns the program's arguments into one request and the replay file, move number or developer
 * flag that goes with it. The constructor builds a parser, lets read() judge the arguments and
 * keeps the result but not the parser. answer() builds a second parser and reads the stored
 * arguments again, because option descriptions and problems are translated at the moment they are
 * made. read() is a chain of early returns, so the order of its tests settles which request wins
 * when several options are given.
 */
#include "app/CommandLine.h"

#include "platform/ProgramVersion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <optional>

namespace {

// Qt's own options, which QApplication takes out of argv: those of
// QGuiApplication, QApplication and the xcb platform, with a value (the
// next argument) or without one.
constexpr const char* kQtOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "style",  "stylesheet",
    "display",     "geometry",           "title",         "icon",   "name",
    "visual",
};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb"};

// The parser with every option; its texts are translated when it is made.
struct Options {
    // The option members are declared below but are initialised before this body runs, so they can
    // be added to the parser here.
    Options()
    {
        // Qt's options come with one dash, "-platform", and so may ours.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QCoreApplication::translate("CommandLine",
                                        "Orbeline, a board game: line up five balls of one colour.\n"
                                        "It takes Qt's standard options as well, such as -platform NAME,\n"
                                        "-display DISPLAY and -style STYLE."));
        parser.addOptions({help, version, check_replay, at_move, developer});
        // Declaring Qt's options keeps parse() from refusing them as unknown. Those with a value
        // must be declared so, or the "xcb" of "-platform xcb" would count as a stray positional
        // argument.
        for (const char* name : kQtOptionsWithValue)
            add_hidden(QCommandLineOption(QString::fromLatin1(name), QString(), QStringLiteral("value")));
        for (const char* name : kQtFlags)
            add_hidden(QCommandLineOption(QString::fromLatin1(name)));
    }

    void add_hidden(QCommandLineOption option)
    {
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    QCommandLineParser parser;
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QCoreApplication::translate("CommandLine", "Show this help.")};
    const QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("CommandLine", "Show the version.")};
    const QCommandLineOption check_replay{
        QStringLiteral("check-replay"),
        QCoreApplication::translate(
            "CommandLine",
            "Play the recorded game in <file> again with the game's rules and print its mode, "
            "moves, score and board (exit status 0), or name the first problem (exit status 65)."),
        QStringLiteral("file")};
    const QCommandLineOption at_move{
        QStringLiteral("at"),
        QCoreApplication::translate("CommandLine",
                                    "With --check-replay: print the board, preview and score after move <n> "
                                    "instead of the end (0 is the start)."),
        QStringLiteral("n")};
    const QCommandLineOption developer{
        QStringLiteral("developer"),
        QCoreApplication::translate("CommandLine",
                                    "Show the developer controls below the board. A game they change cannot be "
                                    "watched and is never offered to the website.")};
};

// The returns below fill this by position, so a new field belongs at the end; one put in between
// would shift the values after it.
struct Reading {
    CommandLine::Request request = CommandLine::Request::Play;
    QString replay_file;
    QString problem;
    bool developer_controls = false;
    std::optional<int> at_move = std::nullopt;
};

// The number of --at: a move, 0 for the start; a problem when it is none.
Reading read_at_move(const Options& options, const QString& file)
{
    // Called only when --at is set, so values holds at least one entry and front() is valid.
    const QStringList values = options.parser.values(options.at_move);
    if (values.size() > 1)
        return {CommandLine::Request::Wrong, {}, QCoreApplication::translate("CommandLine", "--at takes one move.")};
    bool number = false;
    // "--at=12" gives 12, while "--at=1x" fails the conversion and "--at=-1" the sign test. There
    // is no upper bound here, since the length of the game is known only once the replay is read;
    // print_position() in ReplayCheck.cpp tests it.
    const int move = values.front().toInt(&number);
    if (!number || move < 0)
        return {CommandLine::Request::Wrong,
                {},
                QCoreApplication::translate("CommandLine", "--at takes a move number, not '%1'.").arg(values.front())};
    return {CommandLine::Request::CheckReplay, file, {}, false, move};
}

Reading read(Options& options, const QStringList& arguments)
{
    using Request = CommandLine::Request;
    QCommandLineParser& parser = options.parser;
    if (!parser.parse(arguments))
        return {Request::Wrong, {}, parser.errorText()};
    const QStringList files = parser.values(options.check_replay);
    const QStringList extra = parser.positionalArguments();
    // Files and stray arguments are counted together: "--check-replay a b" has one of each, 2 in
    // all, and gets this message instead of the one about an unexpected argument. Giving the
    // option twice ends here too.
    if (!files.isEmpty() && files.size() + extra.size() > 1)
        return {Request::Wrong, {}, QCoreApplication::translate("CommandLine", "--check-replay takes one file.")};
    if (!extra.isEmpty())
        return {Request::Wrong,
                {},
                QCoreApplication::translate("CommandLine", "Unexpected argument '%1'.").arg(extra.front())};
    // Help comes before version, and both come before the --at tests, so "--help --at 3" still
    // shows the help. Unknown options and stray arguments have already been refused by now.
    if (parser.isSet(options.help))
        return {Request::Help, {}, {}};
    if (parser.isSet(options.version))
        return {Request::Version, {}, {}};
    if (parser.isSet(options.at_move) && files.isEmpty())
        return {Request::Wrong, {}, QCoreApplication::translate("CommandLine", "--at goes with --check-replay.")};
    // The test above guarantees a file here, which makes files.front() valid.
    if (parser.isSet(options.at_move))
        return read_at_move(options, files.front());
    if (!files.isEmpty())
        return {Request::CheckReplay, files.front(), {}};
    // Only this result carries the developer flag; beside --check-replay the option is accepted
    // and has no effect.
    return {Request::Play, {}, {}, parser.isSet(options.developer)};
}

void print(std::FILE* stream, const QString& text)
{
    // The converted bytes are a temporary that lives until the end of this statement, so the
    // pointer must not be kept beyond the call.
    std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

CommandLine::CommandLine(const QStringList& arguments) : arguments_(arguments)
{
    // Without even the program's name there is nothing to read.
    if (arguments_.isEmpty())
        return;
    Options options;
    // The problem text is not stored; answer() produces it again in the language of that moment.
    const Reading reading = read(options, arguments_);
    request_ = reading.request;
    replay_file_ = reading.replay_file;
    developer_controls_ = reading.developer_controls;
    at_move_ = reading.at_move;
}

QStringList CommandLine::arguments_of(int argc, char** argv)
{
    QStringList arguments;
    // An argc of 0 gives an empty list, which the constructor leaves as a plain Play request.
    for (int k = 0; k < argc; ++k)
        arguments << QString::fromLocal8Bit(argv[k]);
    return arguments;
}

// The texts are made now, in whatever language is installed by now.
int CommandLine::answer(std::FILE* out, std::FILE* err) const
{
    Options options;
    const Reading reading = read(options, arguments_);
    switch (reading.request) {
    case Request::Help: print(out, options.parser.helpText()); return 0;
    case Request::Version: print(out, QStringLiteral("orbeline %1\n").arg(platform::program_version_text())); return 0;
    case Request::Wrong:
        print(err, QStringLiteral("orbeline: %1\n").arg(reading.problem));
        print(err, options.parser.helpText());
        return kExitUsage;
    // Play and CheckReplay have nothing to print here and are left to the caller.
    default: return 0;
    }
}
