#pragma once

#include "engine/Game.h"
#include "main/GameSession.h"
#include "platform/ImageControl.h"
#include "platform/ShellOpen.h"
#include "support/FormFixture.h"
#include "support/ModalAnswerer.h"

#include <QAction>
#include <QSettings>
#include <memory>

// A started main window with the standard libraries installed; the modal
// windows it opens are answered by the test, and the desktop is never asked
// to open anything.
class ShellFixture : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        install_standard_libraries();
        platform::observe_shell_open([this](const QUrl& url) { opened.push_back(url); });
    }

    void TearDown() override
    {
        if (form)
            form->shutdown();
        form.reset();
        platform::observe_shell_open({});
        FormFixture::TearDown();
    }

    void start(const std::map<int, QString>& lines = {})
    {
        if (!lines.empty())
            store_lines(lines);
        form = std::make_unique<MainWindow>();
        ASSERT_TRUE(form->init());
        game().random.set_clock([] { return std::time_t(4242); });
        // The timers run, but their ticks reach nothing: the board moves only
        // when a test ticks it, whatever the speed of the machine.
        session().hold_ticks(true);
    }

    GameSession& session() const { return form->session(); }
    Game& game() const { return form->session().game(); }

    // The menu command of that name ("newGameAction", "highscoresAction" ...).
    QAction* action(const char* name) const
    {
        auto* found = form->findChild<QAction*>(QLatin1String(name));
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
    QString line(int n) const { return form->settings().lines().line(n); }

    // A setting line as it reached the settings file.
    static QString stored(int n)
    {
        SettingsStore store;
        store.load();
        return store.line(n);
    }

    int score() const { return game().score; }

    std::vector<int> board() const
    {
        std::vector<int> codes;
        for (const Square& square : game().squares)
            codes.push_back(square.color);
        return codes;
    }

    std::unique_ptr<MainWindow> form;
    ModalAnswerer modal;
    std::vector<QUrl> opened;
};
