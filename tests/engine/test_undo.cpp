/*
 * Plays moves through the engine by clicking squares, takes them back and compares the game with
 * snapshots from before. a_move() finds a move, play() clicks it and waits for the board to rest,
 * and position() reads the state to compare. A move has to settle before it can be taken back,
 * because undo() refuses while a ball is under way. The replay check then shows whether the
 * record, undo steps included, still describes the game.
 */
#include "engine/BallCharacters.h"
#include "engine/BallPictures.h"
#include "engine/GameReplay.h"
#include "support/PlayFixture.h"

namespace {

// Taking moves back: the game returns to what it was before each, the record
// notes it, and the drops made again take the seeds the game already took.
class UndoTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // Each reading gives a new number, so equal seeds later cannot come from a clock that
        // stood still. It is set before the new game starts, so that game can draw on it from its
        // first drop.
        engine->random_source().set_clock([this] { return now++; });
        engine->start_new_game();
        settle();
    }

    // Holds what a taken back move must restore. The selection is left out, since a_move() changes
    // it merely by looking.
    struct Position {
        QByteArray board;
        QByteArray preview;
        int preview_slot;
        int score;
        int extra_balls;
        bool operator==(const Position&) const = default;
    };

    Position position() const
    {
        const BoardModel& model = engine->model();
        return {ball_characters::line_of(model.squares), ball_characters::line_of(model.preview), model.preview_slot,
                model.score, model.extra_balls};
    }

    // Some move the board allows: the first ball to the last square it can reach.
    std::pair<int, int> a_move()
    {
        for (int from = 0; from < board::kSquares; ++from) {
            if (!engine->model().squares[from].holds_ball())
                continue;
            // Reachable squares are read only after a click has selected the ball. The ball found
            // stays selected, and play() clicks it once more, which must not undo the selection.
            click(from);
            for (int to = board::kLastSquare; to >= 0; --to)
                if (engine->model().squares[to].reachable)
                    return {from, to};
        }
        // No ball can move; the pair names no square and must not be played.
        return {-1, -1};
    }

    void play(std::pair<int, int> move)
    {
        click(move.first);
        click(move.second);
        settle();
    }
};

TEST_F(UndoTest, EachMoveTakenBackReturnsTheGameBeforeItBackToTheStart)
{
    std::vector<Position> before;
    for (int n = 0; n < 4; ++n) {
        before.push_back(position());
        play(a_move());
    }
    for (int n = 3; n >= 0; --n) {
        ASSERT_TRUE(engine->has_move_to_take_back()) << n;
        ASSERT_TRUE(engine->undo()) << n;
        EXPECT_EQ(position(), before[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(engine->resting_board().score, before[static_cast<std::size_t>(n)].score);
    }
    EXPECT_FALSE(engine->has_move_to_take_back());
    EXPECT_FALSE(engine->undo());
    const protocol::GameRecord record = engine->record();
    // Four moves and four undos: taking back adds a step to the record and does not delete the
    // move.
    EXPECT_EQ(record.steps.size(), 8u);
    EXPECT_EQ(record.steps.back().kind, protocol::RecordedStep::Kind::Undo);
    EXPECT_EQ(GameReplay::check(record).toStdString(), "");
}

TEST_F(UndoTest, AMoveMadeAgainDropsTheSameBallsWhateverTheClockSays)
{
    play(a_move());
    const std::pair<int, int> move = a_move();
    play(move);
    const Position after_first_time = position();
    const std::vector<qint64> seeds = engine->record().steps.back().seeds;
    // Two empty lists would compare equal and prove nothing about the drops.
    ASSERT_FALSE(seeds.empty());
    ASSERT_TRUE(engine->undo());
    now += 1000;  // the clock has moved on
    play(move);
    EXPECT_EQ(position(), after_first_time);
    // The last step is now the move made again, as the undo before it has a step of its own.
    EXPECT_EQ(engine->record().steps.back().seeds, seeds);
    EXPECT_EQ(GameReplay::check(engine->record()).toStdString(), "");
}

TEST_F(UndoTest, TakingBackWaitsForTheMoveToComeToRest)
{
    const std::pair<int, int> move = a_move();
    const Position before = position();
    click(move.first);
    click(move.second);
    ASSERT_TRUE(engine->shown().travelling());
    EXPECT_TRUE(engine->has_move_to_take_back());
    EXPECT_FALSE(engine->undo());
    settle();
    EXPECT_TRUE(engine->undo());
    EXPECT_EQ(position(), before);
    // position() reads only the model, so the square's picture is compared separately.
    EXPECT_EQ(picture(move.first), ball_pictures::of_square(ShownSquare{engine->model().squares[move.first], 5}));
}

// A game that came back without its record, or that the developer controls
// changed, takes back the moves made since.
TEST_F(UndoTest, AGameThatCannotBeReplayedTakesBackTheMovesMadeSince)
{
    // Restoring even the game's own resting board cuts it off from its record, so only the two
    // moves below can be taken back.
    engine->restore(engine->resting_board());
    EXPECT_FALSE(engine->has_move_to_take_back());
    const Position restored = position();
    play(a_move());
    play(a_move());
    ASSERT_TRUE(engine->undo());
    ASSERT_TRUE(engine->undo());
    EXPECT_EQ(position(), restored);
    EXPECT_FALSE(engine->has_move_to_take_back());
    EXPECT_FALSE(engine->record().replayable);
}

TEST_F(UndoTest, NothingIsTakenBackOnceTheGameIsOver)
{
    // Balls fill 0 to 78. Moving 78 to 79 leaves just 78 and 80 free, so the drop that follows can
    // fill the board and end the game.
    change_model(*engine, [](BoardModel& model) {
        for (int field = 0; field < 79; ++field)
            model.squares[field] = Square{rowless_colour(field), 0, false};
        model.squares[79] = Square{};
        model.squares[80] = Square{};
        model.regular_mode = false;
    });
    play({78, 79});
    ASSERT_TRUE(engine->game_over_pending());
    EXPECT_FALSE(engine->has_move_to_take_back());
    EXPECT_FALSE(engine->undo());
}

}  // namespace
