/*
 * Builds translated sentences from the game's data, without keeping any state. Small helpers name
 * a ball, a place and a removed row, and the public functions put them together. Texts in tables
 * are only marked for translation there and looked up when used, so they follow the translation
 * installed at that time.
 */
#include "board/BoardNames.h"

#include "engine/BoardGeometry.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>

namespace board_names {
namespace {

// By colour number 1..7; a square names its ball, the preview its colour.
constexpr std::array<const char*, 8> kBallsOnSquares = {
    "",
    QT_TRANSLATE_NOOP("BoardNames", "red ball"),
    QT_TRANSLATE_NOOP("BoardNames", "green ball"),
    QT_TRANSLATE_NOOP("BoardNames", "blue ball"),
    QT_TRANSLATE_NOOP("BoardNames", "yellow ball"),
    QT_TRANSLATE_NOOP("BoardNames", "light blue ball"),
    QT_TRANSLATE_NOOP("BoardNames", "black ball"),
    QT_TRANSLATE_NOOP("BoardNames", "purple ball"),
};
// Entry 0 is a filler that lets a colour number serve directly as the index; is_colour() keeps it
// from being read. Both tables must keep the same order and size.
constexpr std::array<const char*, 8> kColours = {
    "",
    QT_TRANSLATE_NOOP("BoardNames", "red"),
    QT_TRANSLATE_NOOP("BoardNames", "green"),
    QT_TRANSLATE_NOOP("BoardNames", "blue"),
    QT_TRANSLATE_NOOP("BoardNames", "yellow"),
    QT_TRANSLATE_NOOP("BoardNames", "light blue"),
    QT_TRANSLATE_NOOP("BoardNames", "black"),
    QT_TRANSLATE_NOOP("BoardNames", "purple"),
};

// The context must be the same "BoardNames" that the QT_TRANSLATE_NOOP marks use, or the lookup
// finds nothing and the English text comes back.
QString translated(const char* text)
{
    return QCoreApplication::translate("BoardNames", text);
}

// A blast is drawn as a joker at rest and as an explosion while it vanishes.
QString special(const Square& ball, bool vanishing)
{
    switch (ball.kind) {
    case SpecialKind::Dynamite: return translated(QT_TRANSLATE_NOOP("BoardNames", "dynamite bar"));
    case SpecialKind::Question: return translated(QT_TRANSLATE_NOOP("BoardNames", "question ball"));
    case SpecialKind::Blast:
        if (vanishing)
            return translated(QT_TRANSLATE_NOOP("BoardNames", "exploding ball"));
        // A blast that isn't vanishing shares the joker's name.
        [[fallthrough]];
    case SpecialKind::Joker:
    default: return translated(QT_TRANSLATE_NOOP("BoardNames", "joker"));
    }
}

// Guards the lookups in both tables: with 8 entries, 1 to 7 pass, while 0, negative numbers and 8
// or more do not. A ball that fails here is named by its kind instead.
bool is_colour(int colour)
{
    return colour > 0 && colour < static_cast<int>(kColours.size());
}

// Turns the zero-based row and column into the spoken ones: row 2 and column 4 give "row 3, column
// 5".
QString place(int square)
{
    return QCoreApplication::translate("BoardNames", "row %1, column %2")
        .arg(board::row_of(square) + 1)
        .arg(board::column_of(square) + 1);
}

QString removal(const RowRemoval& row)
{
    return QCoreApplication::translate("BoardNames", "%1 balls removed: %2 points.")
        .arg(row.balls.size())
        .arg(row.points);
}

QString new_balls(const std::vector<DroppedBall>& drops)
{
    QStringList landed;
    // Both texts go into one arg() call, which fills the places in a single pass, so a translated
    // name containing a percent sign can't be taken for a place marker.
    for (const DroppedBall& dropped : drops)
        landed << QCoreApplication::translate("BoardNames", "%1 at %2").arg(ball(dropped.ball), place(dropped.square));
    return QCoreApplication::translate("BoardNames", "New balls: %1.").arg(landed.join(QStringLiteral("; ")));
}

}  // namespace

// The empty test comes first, since an empty square would otherwise fall through to special() and
// be called a joker.
QString square(const ShownSquare& shown, int square)
{
    QString what;
    if (shown.empty())
        what = translated(QT_TRANSLATE_NOOP("BoardNames", "empty"));
    else if (is_colour(shown.ball.colour))
        what = translated(kBallsOnSquares[static_cast<std::size_t>(shown.ball.colour)]);
    else
        what = special(shown.ball, shown.landing_or_vanishing());
    return QCoreApplication::translate("BoardNames", "%1, %2").arg(what, place(square));
}

QString ball(const Square& ball)
{
    if (!ball.holds_ball())
        return translated(QT_TRANSLATE_NOOP("BoardNames", "empty"));
    if (is_colour(ball.colour))
        return translated(kColours[static_cast<std::size_t>(ball.colour)]);
    // A ball of the preview or a new one is not vanishing, so a blast is named "joker" here.
    return special(ball, false);
}

QString score(int value)
{
    return QCoreApplication::translate("BoardNames", "Score: %1").arg(value);
}

QString next_balls(const std::vector<Square>& in_drop_order)
{
    QStringList names;
    for (const Square& next : in_drop_order)
        names << ball(next);
    return QCoreApplication::translate("BoardNames", "Next: %1").arg(names.join(QStringLiteral(", ")));
}

// Says things in a fixed order: the row made by the move itself, all new balls in one sentence,
// the rows those balls made, the later removals, and last the end of the game. A move that made
// one row of 5 balls worth 10 points gives "5 balls removed: 10 points." An outcome with none of
// these gives an empty string.
QString move(const MoveOutcome& outcome)
{
    QStringList said;
    if (outcome.row)
        said << removal(*outcome.row);
    if (!outcome.drops.empty())
        said << new_balls(outcome.drops);
    for (const DroppedBall& dropped : outcome.drops)
        if (dropped.row)
            said << removal(*dropped.row);
    for (const RowsWhenFull& rows : outcome.rows_when_full)
        said << removal(rows.removal);
    for (const RowRemoval& row : outcome.rows_once_landed)
        said << removal(row);
    if (outcome.game_over)
        said << translated(QT_TRANSLATE_NOOP("BoardNames", "Game over."));
    return said.join(QLatin1Char(' '));
}

QString refused(int square)
{
    return QCoreApplication::translate("BoardNames", "No route to %1.").arg(place(square));
}

}  // namespace board_names
