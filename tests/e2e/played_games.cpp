// Writes replay files of whole games, each played to at least some points,
// for the runs of the real program to keep in its hall of fame or to have
// saved as the game in progress:
//   played_games <folder> <regular|difficult>:<points>...
// Each game is <folder>/<n>.replay, and <folder>/<n>.saved holds the four
// lines of the saved game it ends at (kinds, codes, score, owed balls); a line
// "<n>.replay <mode> <score>" on standard output says what each holds.
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "session/SavedGameText.h"
#include "support/HighScorer.h"
#include "support/LongGame.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {
// More points than a greedy player reaches are played on a plan.
constexpr int kMostGreedyPoints = 1500;

GameRecord played(bool regular, int points)
{
    if (regular && points > kMostGreedyPoints)
        return high_scorer::played_to(points);
    return long_game::played(2000, regular, points);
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
        GameRecord record = played(regular, wanted.value(1).toInt());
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
