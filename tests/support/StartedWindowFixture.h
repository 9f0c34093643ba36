#pragma once

#include "engine/Game.h"
#include "platform/ImageControl.h"
#include "platform/ShellOpen.h"
#include "session/GameSession.h"
#include "support/MainWindowFixture.h"
#include "support/ModalAnswerer.h"

#include <QAction>
#include <QSettings>
#include <memory>

// A started main window with the standard libraries installed; the modal
// windows it opens are answered by the test, and the desktop is never asked
// to open anything.
class StartedWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        install_standard_libraries();
        platform::observe_shell_open([this](const QUrl& url) { opened.push_back(url); });
    }

    void TearDown() override
    {
        if (main_window)
            main_window->shutdown();
        main_window.reset();
        platform::observe_shell_open({});
        MainWindowFixture::TearDown();
    }

    void start(const std::map<int, QString>& lines = {})
    {
        if (!lines.empty())
            store_lines(lines);
        main_window = std::make_unique<MainWindow>();
        ASSERT_TRUE(main_window->init());
        game().random_source().set_clock([] { return std::time_t(4242); });
        // The timers run, but their ticks reach nothing: the board moves only
        // when a test ticks it, whatever the speed of the machine.
        session().hold_ticks(true);
    }

    GameSession& session() const { return main_window->session(); }
    Game& game() const { return main_window->session().game(); }

    // The menu command of that name ("newGameAction", "highscoresAction" ...).
    QAction* action(const char* name) const
    {
        auto* found = main_window->findChild<QAction*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void choose(const char* name) const { action(name)->trigger(); }

    // A control of a window by its name, which the test expects to exist.
    template<typename Control>
    static Control* control(const QWidget* window, const char* name)
    {
        auto* found = window->findChild<Control*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // A settings line as it stands in memory.
    QString line(int n) const { return main_window->settings().lines().line(n); }

    // A setting line as it reached the settings file.
    static QString stored(int n)
    {
        SettingsStore store;
        store.load();
        return store.line(n);
    }

    int score() const { return game().model().score; }

    std::vector<int> board() const
    {
        std::vector<int> codes;
        for (const Square& square : game().model().squares)
            codes.push_back(square.colour);
        return codes;
    }

    std::unique_ptr<MainWindow> main_window;
    ModalAnswerer modal;
    std::vector<QUrl> opened;
};
