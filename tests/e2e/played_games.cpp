// Writes replay files of whole games, each played to at least some points,
// for the runs of the real program to keep in its hall of fame or to have
// saved as the game in progress:
//   played_games <folder> <regular|difficult>:<points>...
// or, for a game, <mode>:random:<seed> (the random player's whole game, to
// its end), <mode>:greedy:<seed> (a whole game of a random player who makes
// the longest line it can) or <mode>:moves:<n> (a long game of n moves, if
// it lasts that long).
// Each game is <folder>/<n>.replay, and <folder>/<n>.saved holds the four
// lines of the saved game it ends at (kinds, codes, score, owed balls); a line
// "<n>.replay <mode> <score>" on standard output says what each holds.
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "session/SavedGameText.h"
#include "support/HighScorer.h"
#include "support/LongGame.h"
#include "support/RandomPlayer.h"
#include "support/SilentHost.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

namespace {
// More points than a greedy player reaches are played on a plan.
constexpr int kMostGreedyPoints = 1500;

GameRecord played(bool regular, int points)
{
    if (regular && points > kMostGreedyPoints)
        return high_scorer::played_to(points);
    return long_game::played(2000, regular, points);
}

// A whole game of a player who sends, of the moves that make the longest
// line, one the dice pick; on a clock the dice move on by 0 to 3 seconds.
GameRecord greedy_game(bool regular, unsigned seed)
{
    std::mt19937 dice(seed);
    std::time_t clock = 1765000000;
    SilentHost host;
    Game game(&host, regular, false);
    game.random_source().set_clock([&] { return clock += static_cast<std::time_t>(dice() % 4); });
    const auto settle = [&game] {
        for (int tick = 0; tick < 1000 && !game.game_over_pending() && !game.settled(); ++tick) {
            game.move_step();
            game.animation_tick();
        }
    };
    game.start_first_game();
    settle();
    for (int move = 0; move < 5000 && !game.game_over_pending(); ++move) {
        std::vector<std::pair<int, int>> best;
        int longest = 0;
        for (int from = 0; from < board::kSquares; ++from) {
            const int colour = game.model().squares[static_cast<std::size_t>(from)].colour;
            if (colour == 0)
                continue;
            game.click_square(from);
            for (int to = 0; to < board::kSquares; ++to) {
                if (!game.model().squares[static_cast<std::size_t>(to)].reachable)
                    continue;
                const int line = long_game::line_made(game.model(), from, to, colour);
                if (line > longest)
                    best.clear();
                if (line >= longest) {
                    longest = line;
                    best.emplace_back(from, to);
                }
            }
        }
        if (best.empty())
            break;
        const auto [from, to] = best[dice() % best.size()];
        game.click_square(from);
        game.click_square(to);
        settle();
    }
    return game.record();
}

GameRecord wanted_game(const QList<QByteArray>& wanted)
{
    const bool regular = wanted.value(0) == "regular";
    if (wanted.value(1) == "random") {
        RandomPlayer player(regular, wanted.value(2).toUInt());
        player.play(100000);
        return player.game().record();
    }
    if (wanted.value(1) == "greedy")
        return greedy_game(regular, wanted.value(2).toUInt());
    if (wanted.value(1) == "moves")
        return long_game::played(wanted.value(2).toInt(), regular);
    return played(regular, wanted.value(1).toInt());
}

QByteArray saved_lines(const GameRecord& record)
{
    GameReplay replay(record);
    while (replay.play_next()) {}
    const RestingBoard end = replay.resting_board();
    QByteArray kinds;
    QByteArray codes;
    for (const Square& square : end.squares) {
        kinds += QString(kind_digit(square.kind)).toLatin1();
        codes += QByteArray::number(square.colour);
    }
    return kinds + '\n' + codes + '\n' + QByteArray::number(end.score) + '\n' + QByteArray::number(end.extra_balls)
        + '\n';
}

bool write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <folder> <regular|difficult>:<points>...\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int k = 2; k < argc; ++k) {
        const QList<QByteArray> wanted = QByteArray(argv[k]).split(':');
        const bool regular = wanted.value(0) == "regular";
        GameRecord record = wanted_game(wanted);
        record.program_version = "2.51";
        const QString name = QStringLiteral("%1.replay").arg(k - 1);
        if (!write(folder.filePath(name), core_text::bytes_of(replay_file::write(record)))
            || !write(folder.filePath(QStringLiteral("%1.saved").arg(k - 1)), saved_lines(record))) {
            std::fprintf(stderr, "cannot write into %s\n", argv[1]);
            return 1;
        }
        std::printf("%s %s %d\n", qPrintable(name), regular ? "regular" : "difficult", record.score);
    }
    return EXIT_SUCCESS;
}
