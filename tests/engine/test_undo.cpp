#include "engine/BallCharacters.h"
#include "engine/BallPictures.h"
#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "support/LongGame.h"
#include "support/ModelChange.h"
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

    struct Position {
        std::string board;
        std::string preview;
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

    // The game after each of `count` moves, the one before them first.
    std::vector<Position> play_moves(int count)
    {
        std::vector<Position> after{position()};
        for (int n = 0; n < count; ++n) {
            play(a_move());
            after.push_back(position());
        }
        return after;
    }

    std::vector<RecordedStep> standing() const { return GameReplay::standing_moves(engine->record().steps); }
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
    const GameRecord record = engine->record();
    EXPECT_EQ(record.steps.size(), 8u);
    EXPECT_EQ(record.steps.back().kind, RecordedStep::Kind::Undo);
    EXPECT_EQ(GameReplay::check(record), "");
}

TEST_F(UndoTest, AMoveMadeAgainDropsTheSameBallsWhateverTheClockSays)
{
    play(a_move());
    const std::pair<int, int> move = a_move();
    play(move);
    const Position after_first_time = position();
    const std::vector<std::int64_t> seeds = engine->record().steps.back().seeds;
    ASSERT_FALSE(seeds.empty());
    ASSERT_TRUE(engine->undo());
    now += 1000;  // the clock has moved on
    play(move);
    EXPECT_EQ(position(), after_first_time);
    EXPECT_EQ(engine->record().steps.back().seeds, seeds);
    EXPECT_EQ(GameReplay::check(engine->record()), "");
}

TEST_F(UndoTest, RedoAfterTwoUndosGivesBackTheBoardAndTheSameNewBalls)
{
    const std::vector<Position> after = play_moves(3);
    const std::vector<RecordedStep> played = standing();
    ASSERT_FALSE(played[1].seeds.empty() && played[2].seeds.empty()) << "some new balls fall";
    EXPECT_FALSE(engine->has_move_to_make_again());
    EXPECT_FALSE(engine->redo());
    ASSERT_TRUE(engine->undo());
    ASSERT_TRUE(engine->undo());
    EXPECT_EQ(position(), after[1]);
    now += 1000;  // the clock has moved on
    for (int n = 2; n <= 3; ++n) {
        ASSERT_TRUE(engine->has_move_to_make_again()) << n;
        ASSERT_TRUE(engine->redo()) << n;
        EXPECT_TRUE(engine->settled()) << "the move is made at once";
        EXPECT_EQ(position(), after[static_cast<std::size_t>(n)]) << n;
        EXPECT_EQ(engine->record().steps.back(), played[static_cast<std::size_t>(n - 1)]) << "its own seeds";
    }
    EXPECT_FALSE(engine->has_move_to_make_again());
    EXPECT_FALSE(engine->redo());
    EXPECT_EQ(standing(), played);
    const GameRecord record = engine->record();
    EXPECT_EQ(GameReplay::check(record), "");
    EXPECT_TRUE(record.has_taken_back_moves()) << "the game stays off the website";
    // What was made again is taken back as any move.
    ASSERT_TRUE(engine->undo());
    EXPECT_EQ(position(), after[2]);
    EXPECT_TRUE(engine->has_move_to_make_again());
}

TEST_F(UndoTest, AnotherMoveForgetsWhatCouldBeMadeAgainTheSameMoveByHandMakesItAgain)
{
    const std::vector<Position> after = play_moves(3);
    const std::vector<RecordedStep> played = standing();
    ASSERT_TRUE(engine->undo());
    ASSERT_TRUE(engine->undo());
    play({played[1].from, played[1].to});
    EXPECT_EQ(position(), after[2]);
    ASSERT_TRUE(engine->has_move_to_make_again()) << "the third move can still be made again";
    ASSERT_TRUE(engine->undo());
    click(played[1].from);
    int elsewhere = -1;
    for (int to = 0; to < board::kSquares && elsewhere < 0; ++to)
        if (to != played[1].to && engine->model().squares[to].reachable)
            elsewhere = to;
    ASSERT_GE(elsewhere, 0);
    play({played[1].from, elsewhere});
    EXPECT_FALSE(engine->has_move_to_make_again());
    EXPECT_FALSE(engine->redo());
    EXPECT_EQ(GameReplay::check(engine->record()), "");
}

TEST_F(UndoTest, RedoWaitsForTheMoveToComeToRestAndEndsWithTheGame)
{
    play_moves(2);
    const std::vector<RecordedStep> played = standing();
    ASSERT_TRUE(engine->undo());
    ASSERT_TRUE(engine->undo());
    // The first move by hand, the second still to make again while it travels.
    click(played[0].from);
    click(played[0].to);
    ASSERT_TRUE(engine->shown().travelling());
    EXPECT_TRUE(engine->has_move_to_make_again());
    EXPECT_FALSE(engine->redo());
    settle();
    EXPECT_TRUE(engine->redo());
    EXPECT_EQ(standing(), played);

    ASSERT_TRUE(engine->undo());
    engine->end_game();
    EXPECT_FALSE(engine->has_move_to_make_again());
    engine->start_new_game();
    settle();
    EXPECT_FALSE(engine->has_move_to_make_again()) << "a new game has nothing to make again";
}

// A game restored with its record goes on with what its record says can be
// made again.
TEST_F(UndoTest, WhatCouldBeMadeAgainComesBackWithTheRecord)
{
    const std::vector<Position> after = play_moves(3);
    ASSERT_TRUE(engine->undo());
    ASSERT_TRUE(engine->undo());
    const GameRecord saved = engine->record();
    PlayFixture::SetUp();  // the program starts again
    engine->random_source().set_clock([this] { return now += 1000; });
    take_up_recorded_game(*engine, saved);
    EXPECT_EQ(position(), after[1]);
    ASSERT_TRUE(engine->redo());
    ASSERT_TRUE(engine->redo());
    EXPECT_EQ(position(), after[3]);
    EXPECT_FALSE(engine->has_move_to_make_again());
    EXPECT_EQ(GameReplay::check(engine->record()), "");
}

// A game restored without its record takes back through the record it began
// from there: the moves taken back are made again all the same, until the
// developer controls change the board.
TEST_F(UndoTest, ARestoredGameMakesItsMovesAgainUntilTheDeveloperControlsChangeIt)
{
    engine->restore(engine->resting_board());
    const std::vector<Position> after = play_moves(2);
    ASSERT_TRUE(engine->undo());
    ASSERT_TRUE(engine->undo());
    EXPECT_EQ(position(), after[0]);
    ASSERT_TRUE(engine->redo());
    ASSERT_TRUE(engine->redo());
    EXPECT_EQ(position(), after[2]);
    ASSERT_TRUE(engine->undo());
    engine->add_points(5);
    EXPECT_FALSE(engine->has_move_to_make_again());
}

// A move taken back leaves no ball selected: a click on an empty square
// then moves nothing.
TEST_F(UndoTest, AfterTakingBackNoBallIsSelected)
{
    for (const bool replayable : {true, false}) {
        SCOPED_TRACE(replayable ? "replayable" : "restored without its record");
        if (!replayable)
            engine->restore(engine->resting_board());
        const std::pair<int, int> move = a_move();
        const Position before = position();
        play(move);
        ASSERT_TRUE(engine->undo());
        EXPECT_FALSE(engine->model().selected.has_value());
        EXPECT_EQ(engine->cursor(move.second), Cursor::Plain);
        click(move.second);
        settle();
        EXPECT_EQ(position(), before);
    }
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

// A game that came back without its record takes back the moves made since,
// and no further; its record is not one of moves alone.
TEST_F(UndoTest, ARestoredGameTakesBackTheMovesMadeSince)
{
    engine->restore(engine->resting_board());
    EXPECT_FALSE(engine->has_move_to_take_back());
    const Position restored = position();
    play(a_move());
    play(a_move());
    ASSERT_TRUE(engine->undo());
    ASSERT_TRUE(engine->undo());
    EXPECT_EQ(position(), restored);
    EXPECT_FALSE(engine->has_move_to_take_back());
    EXPECT_FALSE(engine->record().moves_alone());
}

TEST_F(UndoTest, NothingIsTakenBackOnceTheGameIsOver)
{
    change_model(*engine, [](BoardModel& model) {
        for (int square = 0; square < 79; ++square)
            model.squares[square] = Square{rowless_colour(square)};
        model.squares[79] = Square{};
        model.squares[80] = Square{};
        model.regular_mode = false;
    });
    play({78, 79});
    ASSERT_TRUE(engine->game_over_pending());
    EXPECT_FALSE(engine->has_move_to_take_back());
    EXPECT_FALSE(engine->undo());
}

// A recorded game taken up just after a drop whose balls made rows: the count
// of balls the drops go by is then above the balls on the board.
void take_up_where_the_count_is_off(Game& engine)
{
    static const GameRecord kWhole = long_game::played(300);
    GameReplay replay(kWhole);
    while (replay.play_next()) {
        if (replay.model().ball_count == replay.model().count_balls())
            continue;
        GameRecord part = kWhole;
        part.steps.resize(static_cast<std::size_t>(replay.moves_played()));
        take_up_recorded_game(engine, part);
        return;
    }
    FAIL() << "no drop of the game made rows";
}

// Each developer control's change, and a start from a restored position, is
// in the record: taking back and making again go through it as in any game,
// and the record read back from its file gives the game the player sees.
TEST_F(UndoTest, AChangedOrRestoredGameTakesBackAndMakesAgainThroughItsRecord)
{
    const struct {
        const char* name;
        void (*change)(Game&);
        const char* refusal;
    } cases[] = {
        {"points", [](Game& game) { game.add_points(6); }, "the game was changed by the developer controls"},
        {"mirror", [](Game& game) { game.mirror_board(); }, "the game was changed by the developer controls"},
        {"count", [](Game& game) { game.recount_balls(); }, "the game was changed by the developer controls"},
        {"restored", [](Game& game) { game.restore(game.resting_board()); }, "the game began from a restored position"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        take_up_where_the_count_is_off(*engine);
        ASSERT_NE(engine->model().ball_count, engine->model().count_balls()) << "the count is off";
        c.change(*engine);
        const int count_changed = engine->model().ball_count;
        const std::vector<Position> after = play_moves(2);
        const std::vector<RecordedStep> played = standing();
        ASSERT_TRUE(engine->undo());
        ASSERT_TRUE(engine->undo());
        EXPECT_EQ(position(), after[0]);
        EXPECT_EQ(engine->model().ball_count, count_changed);
        now += 1000;  // the clock has moved on
        ASSERT_TRUE(engine->redo());
        EXPECT_EQ(position(), after[1]);
        ASSERT_TRUE(engine->redo());
        EXPECT_EQ(position(), after[2]);
        EXPECT_EQ(standing(), played) << "the same new balls";

        const GameRecord record = engine->record();
        EXPECT_EQ(GameReplay::check(record), c.refusal);
        EXPECT_FALSE(record.moves_alone());
        const std::string file = replay_file::write(record);
        EXPECT_TRUE(file.starts_with("orbeline-replay 2\n")) << file.substr(0, 20);
        const replay_file::ReadResult read = replay_file::read(file);
        ASSERT_TRUE(read.record) << read.problem;
        EXPECT_EQ(*read.record, record);
        GameReplay replay(*read.record);
        while (replay.play_next()) {}
        EXPECT_EQ(replay.end_problem(record), "");
        EXPECT_EQ(replay.model().preview, engine->model().preview);
        EXPECT_EQ(replay.model().preview_slot, engine->model().preview_slot);
        EXPECT_EQ(replay.model().ball_count, engine->model().ball_count);
        EXPECT_EQ(replay.generator_state(), engine->random_source().state());
    }
}

// A change made after a move is taken back with that move, as the whole
// game after it is; one made before it stays.
TEST_F(UndoTest, AChangeAfterAMoveGoesBackWithIt)
{
    const Position before = position();
    play(a_move());
    engine->add_points(7);
    engine->mirror_board();
    const Position changed = position();
    play(a_move());
    ASSERT_TRUE(engine->undo());
    EXPECT_EQ(position(), changed);
    ASSERT_TRUE(engine->undo());
    EXPECT_EQ(position(), before);
    EXPECT_FALSE(engine->has_move_to_take_back());
}

// A ball still on its way when the board is mirrored has not made its move:
// the record forgets the move, and takes the mirror after the moves before it.
TEST_F(UndoTest, AMirrorWhileABallTravelsComesAfterTheMovesThatStand)
{
    play(a_move());
    const std::pair<int, int> move = a_move();
    click(move.second);
    ASSERT_TRUE(engine->shown().travelling());
    engine->mirror_board();
    settle();
    const GameRecord record = engine->record();
    ASSERT_EQ(record.steps.size(), 2u);
    EXPECT_EQ(record.steps.back().kind, RecordedStep::Kind::Mirror);
    GameReplay replay(record);
    while (replay.play_next()) {}
    EXPECT_EQ(replay.end_problem(record), "");
}

}  // namespace
