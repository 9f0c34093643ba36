// The handlers of the main window's menu.
#include "main/MainWindow.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "engine/Game.h"
#include "main/BoardView.h"

#include <QAction>

namespace {
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

void MainWindow::connect_menu()
{
    connect(New, &QAction::triggered, this, &MainWindow::reset);
    connect(Highs, &QAction::triggered, this, &MainWindow::HighsClick);
    connect(Quit, &QAction::triggered, this, &MainWindow::exit);
    connect(beginner_mode1, &QAction::triggered, this, &MainWindow::toggle_beginner_mode);
    connect(Normal1, &QAction::triggered, this, &MainWindow::Normal1Click);
    connect(Fast1, &QAction::triggered, this, &MainWindow::Fast1Click);
    connect(Lightning1, &QAction::triggered, this, &MainWindow::Lightning1Click);
    connect(CursorSetting, &QAction::triggered, this, &MainWindow::CursorSettingClick);
    connect(AutosaveGame, &QAction::triggered, this, &MainWindow::AutosaveGameClick);
    connect(Turn_Off_Sound1, &QAction::triggered, this, &MainWindow::Turn_Off_Sound1Click);
    connect(LoadAdditionalGraphics1, &QAction::triggered, this, &MainWindow::LoadAdditionalGraphics1Click);
    connect(Rules, &QAction::triggered, this, &MainWindow::RulesClick);
    connect(About, &QAction::triggered, this, &MainWindow::AboutClick);
}

// The new board is saved at once: a crash must not bring back the game
// that has just ended.
void MainWindow::reset()
{
    if (engine->restart_game())
        end_of_game();
}

void MainWindow::HighsClick()
{
    show_highscores();
}

void MainWindow::exit()
{
    close();
}

// A menu item flips its own check mark when chosen; the mode keeps its old
// mark until the player has confirmed the change. Only a plain "Yes" ends the
// game in progress: any other end of the question keeps it.
void MainWindow::toggle_beginner_mode()
{
    beginner_mode1->setChecked(!beginner_mode1->isChecked());
    if (Confirm1->exec() != ModeChangeDialog::Yes)
        return;
    forget_website_table();
    engine->regular_mode = !engine->regular_mode;
    Settings.setLine(SettingsStore::RegularMode, flag(beginner_mode1->isChecked()));
    beginner_mode1->setChecked(!beginner_mode1->isChecked());
    // The finished game enters the table of the mode it was played in.
    if (engine->restart_game())
        end_of_game();
    exchange_highscore_tables();
    if (AutosaveGame->isChecked())
        SaveGameToSettings();
    SaveSettings();
}

void MainWindow::Normal1Click()
{
    check_speed_item(1);
    SetAnimationSpeed(1);
}

void MainWindow::Fast1Click()
{
    check_speed_item(2);
    SetAnimationSpeed(2);
}

void MainWindow::Lightning1Click()
{
    check_speed_item(3);
    SetAnimationSpeed(3);
}

// The standard arrow comes at once; the hands come back with the next
// cursor update once the item is cleared.
void MainWindow::CursorSettingClick()
{
    board_view->set_standard_cursor(CursorSetting->isChecked());
    Settings.setLine(SettingsStore::StandardCursor, flag(CursorSetting->isChecked()));
}

void MainWindow::AutosaveGameClick()
{
    Settings.setLine(SettingsStore::Autosave, flag(AutosaveGame->isChecked()));
}

void MainWindow::Turn_Off_Sound1Click()
{
    ToggleSound();
}

void MainWindow::ToggleSound()
{
    const bool was_off = Settings.number(SettingsStore::SoundOn) == 0;
    Settings.setLine(SettingsStore::SoundOn, flag(was_off));
    ApplySoundSetting();
}

void MainWindow::RulesClick()
{
    help_box->exec();
}

void MainWindow::AboutClick()
{
    ShowAbout();
}

void MainWindow::ShowAbout()
{
    about_box->setWindowTitle(QStringLiteral("About Orbeline"));
    about_box->exec();
}
