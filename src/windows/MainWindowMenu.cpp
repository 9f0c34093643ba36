// The main window's menu and its commands.
#include "board/BoardView.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/HighscoresDialog.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "session/GameSession.h"
#include "windows/MainWindow.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>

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
    add_action(game, tr("&Statistics"), "statisticsAction", &MainWindow::show_statistics);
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

    QMenu* view = bar->addMenu(tr("&View"));
    full_screen_ = view->addAction(tr("&Full Screen"));
    full_screen_->setObjectName(QStringLiteral("fullScreenAction"));
    full_screen_->setCheckable(true);
    // F11 everywhere, besides what the desktop calls full screen.
    QList<QKeySequence> full_screen_keys = QKeySequence::keyBindings(QKeySequence::FullScreen);
    if (!full_screen_keys.contains(QKeySequence(Qt::Key_F11)))
        full_screen_keys.prepend(QKeySequence(Qt::Key_F11));
    full_screen_->setShortcuts(full_screen_keys);
    connect(full_screen_, &QAction::triggered, this, &MainWindow::switch_full_screen);

    QMenu* help = bar->addMenu(tr("&Help"));
    add_action(help, tr("How to &play"), "howToPlayAction", &MainWindow::show_how_to_play)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    add_action(help, tr("&About Orbeline"), "aboutAction", &MainWindow::show_about);

    for (QAction* item :
         {difficult_mode_, normal_speed_, fast_speed_, lightning_speed_, standard_cursor_, autosave_, sound_off_})
        item->setCheckable(true);

    mode_label_ = new QLabel(bar);
    mode_label_->setObjectName(QStringLiteral("modeLabel"));
    mode_label_->setContentsMargins(0, 0, 6, 0);
    mode_label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // As tall as the menu titles, so that its text stands on their line.
    const int margins = 2
        * (bar->style()->pixelMetric(QStyle::PM_MenuBarVMargin, nullptr, bar)
           + bar->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar));
    mode_label_->setMinimumHeight(bar->sizeHint().height() - margins);
    bar->setCornerWidget(mode_label_, Qt::TopRightCorner);
}

// The mode in play stands where the player looks, not only as a check mark.
void MainWindow::show_mode()
{
    const bool regular = session_ ? session_->game().model().regular_mode : settings_.regular_mode();
    mode_label_->setText(regular ? tr("Regular mode") : tr("Difficult mode"));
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
    show_mode();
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

void MainWindow::show_statistics()
{
    statistics_->show_statistics(session_->statistics(),
                                 session_->game().model().regular_mode ? GameMode::Regular : GameMode::Difficult);
}

// The client area scales to the whole screen as it does to any size. The
// size and place of the window before are kept for when it leaves.
void MainWindow::switch_full_screen(bool on)
{
    if (on == isFullScreen())
        return;
    if (on) {
        windowed_client_size_ = board_view_->size();
        windowed_position_ = pos();
    }
    setWindowState(windowState() ^ Qt::WindowFullScreen);
}

// Escape takes back the selected ball first; with none, it leaves full screen.
void MainWindow::escape_pressed()
{
    if (isFullScreen() && !session_->game().model().selected)
        switch_full_screen(false);
    else
        session_->drop_selection();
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
