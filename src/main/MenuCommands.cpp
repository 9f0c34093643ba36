// The handlers of the main window's menu.
#include "main/TForm1.h"

#include "dialogs/TConfirm1.h"
#include "dialogs/Thelp_box.h"
#include "engine/Spielklasse.h"
#include "main/BoardView.h"
#include "main/Tabout_box.h"

#include <QAction>

namespace {
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
}  // namespace

void TForm1::connect_menu()
{
    connect(New, &QAction::triggered, this, &TForm1::reset);
    connect(Highs, &QAction::triggered, this, &TForm1::HighsClick);
    connect(Quit, &QAction::triggered, this, &TForm1::exit);
    connect(beginner_mode1, &QAction::triggered, this, &TForm1::toggle_beginner_mode);
    connect(Normal1, &QAction::triggered, this, &TForm1::Normal1Click);
    connect(Fast1, &QAction::triggered, this, &TForm1::Fast1Click);
    connect(Lightning1, &QAction::triggered, this, &TForm1::Lightning1Click);
    connect(CursorSetting, &QAction::triggered, this, &TForm1::CursorSettingClick);
    connect(AutosaveGame, &QAction::triggered, this, &TForm1::AutosaveGameClick);
    connect(Turn_Off_Sound1, &QAction::triggered, this, &TForm1::Turn_Off_Sound1Click);
    connect(LoadAdditionalGraphics1, &QAction::triggered, this, &TForm1::LoadAdditionalGraphics1Click);
    connect(Rules, &QAction::triggered, this, &TForm1::RulesClick);
    connect(About, &QAction::triggered, this, &TForm1::AboutClick);
}

// The new board is saved at once: a crash must not bring back the game
// that has just ended.
void TForm1::reset()
{
    if (engine->restart_game())
        end_of_game();
}

void TForm1::HighsClick()
{
    show_highscores();
}

void TForm1::exit()
{
    close();
}

// A menu item flips its own check mark when chosen; the mode keeps its old
// mark until the player has confirmed the change. Only a plain "Yes" ends the
// game in progress: any other end of the question keeps it.
void TForm1::toggle_beginner_mode()
{
    beginner_mode1->setChecked(!beginner_mode1->isChecked());
    if (Confirm1->exec() != TConfirm1::Yes)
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

void TForm1::Normal1Click()
{
    check_speed_item(1);
    SetAnimationSpeed(1);
}

void TForm1::Fast1Click()
{
    check_speed_item(2);
    SetAnimationSpeed(2);
}

void TForm1::Lightning1Click()
{
    check_speed_item(3);
    SetAnimationSpeed(3);
}

// The standard arrow comes at once; the hands come back with the next
// cursor update once the item is cleared.
void TForm1::CursorSettingClick()
{
    board_view->set_standard_cursor(CursorSetting->isChecked());
    Settings.setLine(SettingsStore::StandardCursor, flag(CursorSetting->isChecked()));
}

void TForm1::AutosaveGameClick()
{
    Settings.setLine(SettingsStore::Autosave, flag(AutosaveGame->isChecked()));
}

void TForm1::Turn_Off_Sound1Click()
{
    ToggleSound();
}

void TForm1::ToggleSound()
{
    const bool was_off = Settings.number(SettingsStore::SoundOn) == 0;
    Settings.setLine(SettingsStore::SoundOn, flag(was_off));
    ApplySoundSetting();
}

void TForm1::RulesClick()
{
    help_box->exec();
}

void TForm1::AboutClick()
{
    ShowAbout();
}

void TForm1::ShowAbout()
{
    about_box->setWindowTitle(QStringLiteral("About Orbeline"));
    about_box->exec();
}
