// The main window's menu and its commands.
#include "dialogs/AboutDialog.h"
#include "dialogs/HighscoresDialog.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "main/BoardView.h"
#include "main/GameSession.h"
#include "main/MainWindow.h"

#include <QAction>
#include <QMenuBar>

QAction* MainWindow::add_action(QMenu* menu, const QString& text, const char* name, void (MainWindow::*command)())
{
    QAction* action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, command);
    return action;
}

void MainWindow::build_menu()
{
    QMenuBar* bar = menuBar();
    QMenu* game = bar->addMenu(tr("&Game"));
    add_action(game, tr("&New Game"), "newGameAction", &MainWindow::new_game)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    undo_ = add_action(game, tr("&Undo"), "undoAction", &MainWindow::undo);
    undo_->setShortcut(QKeySequence::Undo);
    undo_->setEnabled(false);
    redo_ = add_action(game, tr("&Redo"), "redoAction", &MainWindow::redo);
    redo_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    redo_->setEnabled(false);
    add_action(game, tr("See &Highscores"), "highscoresAction", &MainWindow::show_hall_of_fame);
    add_action(game, tr("&Quit"), "quitAction", &MainWindow::quit)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* settings = bar->addMenu(tr("&Settings"));
    difficult_mode_ = add_action(settings, tr("&Difficult Game Mode"), "difficultModeAction", &MainWindow::change_mode);
    difficult_mode_->setStatusTip(tr("The game is harder when this field is checked"));
    QMenu* speed = settings->addMenu(tr("&Animation Speed"));
    normal_speed_ = add_action(speed, tr("&Normal"), "normalSpeedAction", &MainWindow::set_normal_speed);
    fast_speed_ = add_action(speed, tr("&Fast"), "fastSpeedAction", &MainWindow::set_fast_speed);
    lightning_speed_ = add_action(speed, tr("L&ightning"), "lightningSpeedAction", &MainWindow::set_lightning_speed);
    standard_cursor_ = add_action(settings, tr("Use Standard Mouse Cursor"), "standardCursorAction",
                                  &MainWindow::switch_standard_cursor);
    autosave_ = add_action(settings, tr("Autosave Game"), "autosaveAction", &MainWindow::switch_autosave);
    sound_off_ = add_action(settings, tr("Turn &Sound Off"), "soundOffAction", &MainWindow::switch_sound);
    add_action(settings, tr("&Load Additional Graphics"), "loadGraphicsAction", &MainWindow::load_additional_graphics);

    QMenu* help = bar->addMenu(tr("&Help"));
    add_action(help, tr("How to &play"), "howToPlayAction", &MainWindow::show_how_to_play)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    add_action(help, tr("&About Orbeline"), "aboutAction", &MainWindow::show_about);

    for (QAction* item :
         {difficult_mode_, normal_speed_, fast_speed_, lightning_speed_, standard_cursor_, autosave_, sound_off_})
        item->setCheckable(true);
}

// The game that ends is saved as a new game at once: a crash must not bring
// back the game that has just ended.
void MainWindow::new_game()
{
    session_->new_game();
}

void MainWindow::undo()
{
    session_->undo();
}

void MainWindow::redo()
{
    session_->redo();
}

// Greyed while there is no move to take back, or none to make again.
void MainWindow::show_undo_state()
{
    if (undo_ && session_)
        undo_->setEnabled(session_->can_undo());
    if (redo_ && session_)
        redo_->setEnabled(session_->can_redo());
}

void MainWindow::quit()
{
    close();
}

// A menu item flips its own check mark when chosen; the mode keeps its old
// mark until the player has confirmed the change. Only a plain "Yes" ends the
// game in progress: any other end of the question keeps it.
void MainWindow::change_mode()
{
    difficult_mode_->setChecked(!session_->game().model().regular_mode);
    if (!mode_change_->confirmed())
        return;
    highscores_->forget_page();
    difficult_mode_->setChecked(session_->game().model().regular_mode);
    session_->change_mode();
}

void MainWindow::set_normal_speed()
{
    check_speed(1);
    session_->set_animation_speed(1);
}

void MainWindow::set_fast_speed()
{
    check_speed(2);
    session_->set_animation_speed(2);
}

void MainWindow::set_lightning_speed()
{
    check_speed(3);
    session_->set_animation_speed(3);
}

void MainWindow::check_speed(int speed)
{
    normal_speed_->setChecked(speed == 1);
    fast_speed_->setChecked(speed == 2);
    lightning_speed_->setChecked(speed == 3);
}

// The standard arrow comes at once; the hands come back with the next
// cursor update once the item is cleared.
void MainWindow::switch_standard_cursor()
{
    board_view_->set_standard_cursor(standard_cursor_->isChecked());
    settings_.set_standard_cursor(standard_cursor_->isChecked());
}

void MainWindow::switch_autosave()
{
    session_->set_autosave(autosave_->isChecked());
}

void MainWindow::switch_sound()
{
    const bool on = !settings_.sound_on();
    session_->set_sound_on(on);
    sound_off_->setChecked(!on);
}

void MainWindow::show_how_to_play()
{
    how_to_play_->exec();
}

void MainWindow::show_about()
{
    about_->setWindowTitle(tr("About Orbeline"));
    about_->exec();
}
