#include "app/CommandLine.h"
#include "app/ReplayCheck.h"
#include "engine/Assert.h"
#include "platform/AssertionBox.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "platform/SoundOutput.h"
#include "platform/TerminationSignals.h"
#include "platform/Translations.h"
#include "platform/UiFont.h"
#include "settings/SettingsStore.h"
#include "windows/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QSessionManager>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {
// A second start on the same settings: the running copy comes to the front,
// or, where the desktop does not allow that, the player is told; this copy
// then ends, having touched no file.
int show_running_copy(platform::SingleInstance& instance)
{
    const platform::SingleInstance::Answer answer = instance.ask_running_copy_to_show();
    std::fprintf(stderr, "orbeline: already running with the settings in %s\n",
                 QFile::encodeName(SettingsStore::file_name()).constData());
    if (answer != platform::SingleInstance::Answer::Shown)
        platform::show_plain_box(nullptr, QStringLiteral("Orbeline"),
                                 QCoreApplication::translate("main",
                                                             "Orbeline is already running on this desktop.\n\n"
                                                             "Only one copy at a time can keep your game and "
                                                             "your highscores: please go on playing in its "
                                                             "window."));
    return EXIT_SUCCESS;
}

// Help, the version and a wrong command line are answered on the terminal,
// without a display: a core application is enough for the player's language.
int answer_command_line(int argc, char** argv, const CommandLine& command_line)
{
    QCoreApplication app(argc, argv);
    platform::install_translations(
        app, platform::chosen_language(platform::LanguageVariables::of_process(), platform::translated_languages()));
    return command_line.answer(stdout, stderr);
}
}  // namespace

int main(int argc, char** argv)
{
    const CommandLine command_line(CommandLine::arguments_of(argc, argv));
    if (command_line.request() == CommandLine::Request::CheckReplay)
        return check_replay_command(command_line.replay_file(), stdout, stderr, command_line.at_move());
    if (command_line.request() != CommandLine::Request::Play)
        return answer_command_line(argc, argv, command_line);
    // A limit on the size of files fails a write with an error the program
    // can tell the player, instead of killing it.
    std::signal(SIGXFSZ, SIG_IGN);
    // The board is pixel art: on a high-density screen it is scaled by a
    // whole factor, pixel for pixel, never blurred by a fractional one.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QApplication app(argc, argv);
    assertion::set_handler(platform::show_assertion_box);
    QCoreApplication::setOrganizationName(QStringLiteral("Tundrasoft"));
    QCoreApplication::setApplicationName(QStringLiteral("orbeline"));
    QGuiApplication::setDesktopFileName(QStringLiteral("example.tundrasoft.Orbeline"));
    QApplication::setFont(platform::ui_font());
    platform::install_translations(
        app, platform::chosen_language(platform::LanguageVariables::of_process(), platform::translated_languages()));

    platform::SingleInstance instance(SettingsStore::file_name());
    if (!instance.claim())
        return show_running_copy(instance);

    MainWindow window(command_line.developer_controls());
    QObject::connect(&instance, &platform::SingleInstance::show_requested, &window, &MainWindow::bring_to_front);
    // A logout, a kill or Ctrl+C in a terminal saves the game as closing does,
    // from the first window of the start-up on.
    const platform::TerminationSignals termination;
    QObject::connect(&termination, &platform::TerminationSignals::received, &window, &MainWindow::end_on_request);
    QObject::connect(
        &app, &QGuiApplication::commitDataRequest, &window, [&window](QSessionManager&) { window.save_for_logout(); },
        Qt::DirectConnection);
    if (!window.init())
        return EXIT_FAILURE;
    window.show();
    // Lets start-up be measured from launch to the first painted window: the
    // process ends right there, saving nothing.
    if (qEnvironmentVariableIsSet("ORBELINE_QUIT_AFTER_FIRST_PAINT"))
        QTimer::singleShot(0, &app, [&window] {
            window.repaint();
            std::_Exit(EXIT_SUCCESS);
        });
    const int status = QApplication::exec();
    platform::SoundOutput::instance().close();
    return status;
}
