// Writes replay files of whole games, each played to at least some points,
// for the runs of the real program to keep in its hall of fame:
// played_games <folder> <regular|difficult>:<points>...
// Each game is <folder>/<n>.replay; a line "<n>.replay <mode> <score>" says what it holds.
#include "protocol/ReplayFile.h"
#include "support/LongGame.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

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
        protocol::GameRecord record = long_game::played(2000, regular, wanted.value(1).toInt());
        record.program_version = QStringLiteral("2.51");
        const QString name = QStringLiteral("%1.replay").arg(k - 1);
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(protocol::replay_file::write(record)) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
        std::printf("%s %s %d\n", qPrintable(name), regular ? "regular" : "difficult", record.score);
    }
    return EXIT_SUCCESS;
}
