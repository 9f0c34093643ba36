// The main window's side of the local hall of fame: the tables in the
// registry, the check at the end of every game, the exchange at a mode switch.
#include "dialogs/HighscoresDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "engine/Game.h"
#include "main/MainWindow.h"
#include "scores/LocalTable.h"

#include <QLineEdit>

// A value that is missing, not a string, or not a well-formed entry is a
// damaged line: the table keeps its other entries and takes defaults in its place.
void MainWindow::load_highscores(HighscoresDialog& window)
{
    if (const std::optional<QStringList> lines = SettingsStore::loadHighscoreLines())
        window.set_local_tables(LocalTable::Tables::from_lines(*lines));
}

// With autosave on, the game goes with the tables: at the end of a game the
// entry and the finished game's leaving the saved game are one write.
void MainWindow::save_highscores()
{
    if (AutosaveGame->isChecked())
        SaveGameToSettings();
    const QString failure = write_profile();
    if (!failure.isEmpty())
        report_save_failure(QStringLiteral("The highscores"), failure);
}

void MainWindow::check_hall_of_fame()
{
    game_end_recorded_ = false;
    if (Highscores->local_tables().rank_for(engine->score) == 0)
        return;
    name_enter->prepare_name_mode();
    name_enter->exec();
    record_game_end();
    save_highscores();
    Highscores->exec();
}

bool MainWindow::record_game_end()
{
    if (game_end_recorded_ || !Highscores)
        return game_end_recorded_;
    LocalTable::Tables tables = Highscores->local_tables();
    const int rank = tables.rank_for(engine->score);
    if (rank != 0) {
        const QString name = LocalTable::single_line(name_enter->Edit1->text()).left(LocalTable::kNameLength);
        if (name.isEmpty())
            return false;
        tables.insert(rank, LocalTable::Entry{engine->score, name});
        Highscores->set_local_tables(tables);
    }
    game_end_recorded_ = true;
    return true;
}

void MainWindow::show_highscores()
{
    Highscores->exec();
}

void MainWindow::forget_website_table()
{
    Highscores->forget_page();
}

void MainWindow::exchange_highscore_tables()
{
    LocalTable::Tables tables = Highscores->local_tables();
    tables.exchange();
    Highscores->set_local_tables(tables);
}
