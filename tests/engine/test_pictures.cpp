/*
 * Checks which picture name a ball gets from its colour, kind and frame, on the board and in the
 * preview, by running tables through the naming functions. The later tests go through a whole
 * engine: one takes the picture library away while a ball blinks, and the other gives the engine
 * balls outside the allowed values and expects the process to stop.
 */
#include "engine/BallPictures.h"
#include "support/PlayFixture.h"

namespace {

using enum SpecialKind;

// The preview's table uses the same type, but its frame is not passed on, since the preview has no
// frames.
struct PictureCase {
    int colour;
    SpecialKind kind;
    int frame;
    const char* picture;
};

// Which picture each ball shows in each frame, for colours and every special kind.
const PictureCase kPictureCases[] = {
    {0, None, 5, "empty"},           {1, None, 5, "red0005"},         {7, None, 5, "purple0005"},
    {5, None, 6, "lblue0006"},       {6, None, 10, "black0010"},      {2, None, 0, "green0000"},
    {3, None, 1, "blue0001"},        {4, None, 2, "yellow0002"},      {4, None, 3, "yellow0003"},
    {7, None, 4, "purple0004"},      {8, Joker, 5, "joker0005"},      {8, None, 5, "joker0005"},
    {8, Dynamite, 5, "dynamit0005"}, {8, Question, 5, "quest0005"},   {8, Blast, 5, "joker0005"},
    {8, Question, 10, "quest0010"},  {8, Dynamite, 6, "dynamit0006"}, {8, Joker, 0, "joker0000"},
    {8, Joker, 4, "joker0004"},      {8, Dynamite, 1, "dynamit0001"}, {8, Question, 3, "quest0003"},
    {8, None, 2, "joker0002"},       {8, Blast, 0, "dynamit0015"},    {8, Blast, 1, "dynamit0014"},
    {8, Blast, 2, "dynamit0012"},    {8, Blast, 3, "dynamit0013"},    {8, Blast, 4, "dynamit0014"},
    {3, Blast, 4, "blue0004"},       {8, Blast, 7, "joker0007"},
};

// Blast has pictures of its own only for colour 8 in frames 0 to 4, where they run 15, 14, 12, 13,
// 14. In frames 5 and 7 it shows the joker, as colour 8 without a kind does, and on colour 3 it
// changes nothing.
TEST(PictureTest, EachBallShowsItsPictureInEachFrame)
{
    for (const PictureCase& c : kPictureCases)
        EXPECT_EQ(ball_pictures::of_square(ShownSquare{Square{c.colour, c.kind}, c.frame}), c.picture)
            << c.colour << "/" << static_cast<int>(c.kind) << "/" << c.frame;
}

TEST(PictureTest, PreviewShowsRestPictures)
{
    const PictureCase cases[] = {{0, None, 5, "empty"},
                                 {5, None, 5, "lblue0005"},
                                 {8, Joker, 5, "joker0005"},
                                 {8, Dynamite, 5, "dynamit0005"},
                                 {8, Question, 5, "quest0005"}};
    for (const PictureCase& c : cases)
        EXPECT_EQ(ball_pictures::of_preview(Square{c.colour, c.kind}), c.picture) << c.picture;
    // Colour 9 lies past the special colour 8 and has no picture at all, which is not the same as
    // the "empty" of colour 0.
    EXPECT_EQ(ball_pictures::of_preview(Square{9}), std::nullopt);
}

class MissingPictureTest : public PlayFixture {};

TEST_F(MissingPictureTest, AMissingFrameKeepsWhatTheSquareShows)
{
    put(10, 2);
    click(10);
    // Emptied only after the click, so the square already shows its rest picture. Three ticks then
    // take the frame from 5 to 8 while that picture stays.
    host.library_empty = true;
    for (int tick = 0; tick < 3; ++tick)
        engine->animation_tick();
    EXPECT_EQ(picture(10), "green0005");
    // The blink goes on; the square shows the last picture it had.
    EXPECT_EQ(engine->shown().square(10).frame, 8);
    EXPECT_EQ(engine->model().selected, 10);
}

using PictureDeathTest = MissingPictureTest;

TEST_F(PictureDeathTest, OutOfRangeIsAProgrammingError)
{
    // The statement runs in a child process, so the engine here is unharmed for the second case.
    // The pattern leaves the folder and the line number open.
    EXPECT_DEATH(put(40, 9),
                 "Assertion failed: square >= 0 && square <= board::kLastSquare && shown.ball.colour >= 0 "
                 "&& shown.ball.colour <= BoardModel::kSpecial && shown.frame >= 0 && shown.frame <= "
                 "library_names::kLastFrame, file [^ ]*src/engine/BoardAnimation.cpp, line [0-9]+");
    BoardModel joker_without_kind = engine->model();
    // Colour 8 needs a kind, and a square given only a colour has none.
    joker_without_kind.preview[1] = Square{8};
    EXPECT_DEATH(engine->set_model(joker_without_kind),
                 "Assertion failed: ball.colour != BoardModel::kSpecial \\|\\| ball.kind != SpecialKind::None, "
                 "file [^ ]*src/engine/BoardAnimation.cpp, line [0-9]+");
}

}  // namespace
