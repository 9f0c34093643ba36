/*
 * Plays effects through the shared SoundOutput, directly or by way of a MainWindow session, and
 * judges the outcome by the SDL driver in use. With the disk driver the samples land in a scratch
 * file, which heard() reads back once playing has ended. Each test calls use_driver() before it
 * plays, since SDL looks at the driver variables only when its audio starts.
 */
#include "engine/Game.h"
#include "platform/SoundOutput.h"
#include "session/GameSession.h"
#include "support/MainWindowFixture.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <csignal>

namespace {

// Sound goes to SDL's disk driver, which writes every sample it is given to a file.
class SoundTest : public MainWindowFixture {
protected:
    // The output is closed first so that the next play starts SDL audio again and picks up the new
    // variables. An earlier samples file goes too, or heard() could count sound from a previous
    // run.
    void use_driver(const char* driver)
    {
        platform::SoundOutput::instance().close();
        qputenv("SDL_AUDIODRIVER", driver);
        qputenv("SDL_DISKAUDIOFILE", output.toUtf8());
        QFile::remove(output);
    }

    // True when the device received anything but silence.
    bool heard()
    {
        // A player that never finishes costs two seconds at most instead of hanging the run.
        QDeadlineTimer deadline(2000);
        while (platform::SoundOutput::instance().playing() && !deadline.hasExpired())
            QThread::msleep(10);
        // Closing ends the disk driver's writing, so the file is complete when it is read.
        platform::SoundOutput::instance().close();
        QFile file(output);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray samples = file.readAll();
        // An empty file compares 0 with 0 and so counts as silence, as does one made up of zero
        // bytes alone.
        return samples.count('\0') != samples.size();
    }

    void TearDown() override
    {
        platform::SoundOutput::instance().close();
        qputenv("SDL_AUDIODRIVER", "dummy");
        MainWindowFixture::TearDown();
    }

    // Must stay above output, whose initialiser asks this folder for its path.
    QTemporaryDir scratch;
    QString output = scratch.filePath("samples.raw");
};

TEST_F(SoundTest, EffectSamplesReachTheDevice)
{
    use_driver("disk");
    const auto wave = open_built_library()->wave("plop_away");
    ASSERT_TRUE(wave);
    platform::SoundOutput::instance().play(*wave);
    EXPECT_TRUE(platform::SoundOutput::instance().available());
    EXPECT_TRUE(heard());
}

// SDL takes over SIGINT and SIGTERM when it starts unless told not to, and the
// game could then no longer be ended, or save, on them.
TEST_F(SoundTest, TheSoundSystemLeavesTheTerminationSignalsAlone)
{
    use_driver("dummy");
    const auto wave = open_built_library()->wave("plop_up");
    ASSERT_TRUE(wave);
    platform::SoundOutput::instance().play(*wave);
    ASSERT_TRUE(platform::SoundOutput::instance().available());
    for (const int number : {SIGINT, SIGTERM}) {
        // A null new action makes sigaction only report the handler in place.
        struct sigaction action {};
        ::sigaction(number, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << number;
    }
}

TEST_F(SoundTest, SoundSwitchedOffPlaysNothing)
{
    install_standard_libraries();
    store_lines({{SettingsStore::SoundOn, "0"}});
    use_driver("disk");
    MainWindow main_window;
    ASSERT_TRUE(main_window.init());
    EXPECT_FALSE(main_window.session().game().sound_on());
    for (Sound effect : kEverySound)
        main_window.session().play_sound(effect);
    EXPECT_FALSE(heard());

    // heard() has closed the output, so the driver is chosen afresh and the switch is shown to
    // work without a new window.
    main_window.session().set_sound_on(true);
    use_driver("disk");
    main_window.session().play_sound(Sound::Refusal);
    EXPECT_TRUE(heard());
    main_window.shutdown();
}

TEST_F(SoundTest, WithoutAnAudioDeviceNothingHappens)
{
    use_driver("no-such-driver");
    const auto wave = open_built_library()->wave("plop_up");
    ASSERT_TRUE(wave);
    platform::SoundOutput::instance().play(*wave);
    EXPECT_FALSE(platform::SoundOutput::instance().available());
    platform::SoundOutput::instance().play(QByteArray("not a wave"));
}

using SoundDeathTest = SoundTest;

TEST_F(SoundDeathTest, UnknownEffectIsAProgrammingError)
{
    install_standard_libraries();
    MainWindow main_window;
    ASSERT_TRUE(main_window.init());
    // The statement dies in a child process, so the window here lives on and is still shut down.
    // The value 3 matches none of the three effects in the message.
    EXPECT_DEATH(main_window.session().play_sound(static_cast<Sound>(3)),
                 "Assertion failed: sound == Sound::Drop \\|\\| sound == Sound::Row \\|\\| sound == Sound::Refusal, "
                 "file [^ ]*src/session/GameSession.cpp, line [0-9]+");
    main_window.shutdown();
}

}  // namespace
