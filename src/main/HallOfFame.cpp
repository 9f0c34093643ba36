// The main window's side of the local hall of fame: the tables in the
// registry, the check at the end of every game, the exchange at a mode switch.
#include "engine/Spielklasse.h"
#include "main/TForm1.h"
#include "main/TransformText.h"
#include "platform/Registry.h"
#include "scores/LocalTable.h"
#include "scores/THighscores.h"
#include "scores/Tname_enter.h"

#include <QLineEdit>

namespace {
const QString kKey = QStringLiteral("hi");

void TransformHighscores(QStringList& lines)
{
    for (QString& line : lines)
        line = TransformText(line);
}
}  // namespace

// A value that is missing, not a string, or not a well-formed entry is a
// damaged line: the table keeps its other entries and takes defaults in its place.
void TForm1::load_highscores(THighscores& window)
{
    platform::Registry registry(kKey);
    if (!registry.open(false))
        return;
    QStringList lines;
    for (int n = 1; n <= LocalTable::kLines; ++n)
        lines << registry.readString(QString::number(n)).value_or(QString());
    TransformHighscores(lines);
    window.set_local_tables(LocalTable::Tables::from_lines(lines));
}

void TForm1::save_highscores()
{
    const QString failure = write_highscores();
    if (!failure.isEmpty())
        report_save_failure(QStringLiteral("The highscores"), failure);
}

QString TForm1::write_highscores()
{
    if (!Highscores)
        return {};
    wait_for_saves();
    QStringList lines = Highscores->local_list();
    TransformHighscores(lines);
    platform::Registry registry(kKey);
    registry.open(true);
    for (int n = 1; n <= LocalTable::kLines; ++n)
        registry.writeString(QString::number(n), lines.value(n - 1));
    if (!registry.close())
        return registry.failureReason();
    return {};
}

void TForm1::check_hall_of_fame()
{
    const int score = engine->score;
    LocalTable::Tables tables = Highscores->local_tables();
    const int rank = tables.rank_for(score);
    if (rank == 0)
        return;
    name_enter->prepare_name_mode();
    name_enter->exec();
    const QString name = LocalTable::single_line(name_enter->Edit1->text()).left(LocalTable::kNameLength);
    tables.insert(rank, LocalTable::Entry{score, name});
    Highscores->set_local_tables(tables);
    save_highscores();
    Highscores->exec();
}

void TForm1::show_highscores()
{
    Highscores->exec();
}

void TForm1::forget_website_table()
{
    Highscores->forget_page();
}

void TForm1::exchange_highscore_tables()
{
    LocalTable::Tables tables = Highscores->local_tables();
    tables.exchange();
    Highscores->set_local_tables(tables);
}
