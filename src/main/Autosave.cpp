// The game in progress survives the end of the program in four settings lines.
#include "main/MainWindow.h"

#include "dialogs/GameRestoredNotice.h"
#include "engine/Game.h"
#include "main/SavedGameText.h"

#include <QAction>

void MainWindow::SaveGameToSettings()
{
    if (!engine->game_over_pending())
        write_saved_game(engine->resting_board());
    else if (game_end_recorded_)
        clear_saved_game();
    else
        write_saved_game(engine->board_before_end());
}

void MainWindow::write_saved_game(const RestingBoard& game)
{
    QString kinds;
    QString codes;
    for (const Square& square : game.squares) {
        kinds += QString::number(square.joker_type);
        codes += QString::number(Game::rest_code(square.color));
    }
    Settings.setLine(SettingsStore::SavedJokerTypes, kinds);
    Settings.setLine(SettingsStore::SavedCodes, codes);
    Settings.setNumber(SettingsStore::SavedScore, game.score);
    Settings.setNumber(SettingsStore::SavedExtraBalls, game.extra_balls);
}

// The next start then begins a new game.
void MainWindow::clear_saved_game()
{
    for (int line : {SettingsStore::SavedJokerTypes, SettingsStore::SavedCodes, SettingsStore::SavedScore,
                     SettingsStore::SavedExtraBalls})
        Settings.setLine(line, QString());
}

// A saved game that fails any test is left alone and a new game begins.
bool MainWindow::RestoreSavedGame()
{
    if (!AutosaveGame->isChecked())
        return false;
    const QString kinds = Settings.line(SettingsStore::SavedJokerTypes);
    const QString codes = Settings.line(SettingsStore::SavedCodes);
    const QString score = Settings.line(SettingsStore::SavedScore);
    const QString extra = Settings.line(SettingsStore::SavedExtraBalls);
    if (!IsKindString(kinds) || !IsBoardString(codes) || !IsScoreString(score) || !IsScoreString(extra))
        return false;
    for (int n = 0; n < board::kSquares; ++n)
        engine->squares[n].joker_type = kinds[n].digitValue();
    for (int n = 0; n < board::kSquares; ++n) {
        engine->squares[n].color = codes[n].digitValue();
        engine->set_picture(n, codes[n].digitValue());
    }
    engine->set_score(score.toInt());
    engine->extra_balls = extra.toInt();
    // Cleared here only: the file keeps the game until the next save writes
    // the game as it then stands, so a crash before that loses nothing.
    clear_saved_game();
    engine->update_cursors();
    if (Settings.number(SettingsStore::ShowRestoreNotice) != 0) {
        GameRestoredNotice notice(this, [this](bool show_again) {
            Settings.setLine(SettingsStore::ShowRestoreNotice, show_again ? QStringLiteral("1") : QStringLiteral("0"));
        });
        notice.exec();
    }
    return true;
}
