#include "support/EngineFixture.h"

namespace {

struct PictureCase {
    int code;
    int kind;
    const char* picture;
};

// Which picture each field code shows, for colours and every special kind.
const PictureCase kPictureCases[] = {
    {0, 0, "empty"},        {1, 0, "red0005"},      {7, 0, "purple0005"},   {13, 0, "lblue0006"},
    {46, 0, "black0010"},   {50, 0, "green0000"},   {59, 0, "blue0001"},    {68, 0, "yellow0002"},
    {76, 0, "yellow0003"},  {87, 0, "purple0004"},  {8, 1, "joker0005"},    {8, 0, "joker0005"},
    {8, 2, "dynamit0005"},  {8, 3, "quest0005"},    {8, 4, "joker0005"},    {48, 3, "quest0010"},
    {16, 2, "dynamit0006"}, {56, 1, "joker0000"},   {88, 1, "joker0004"},   {64, 2, "dynamit0001"},
    {80, 3, "quest0003"},   {72, 0, "joker0002"},   {56, 4, "dynamit0015"}, {64, 4, "dynamit0014"},
    {72, 4, "dynamit0012"}, {80, 4, "dynamit0013"}, {88, 4, "dynamit0014"}, {83, 4, "blue0004"},
};

class PictureTest : public EngineFixture {};

TEST_F(PictureTest, EachCodeShowsItsPicture)
{
    for (const PictureCase& c : kPictureCases) {
        put(40, c.code, c.kind);
        EXPECT_EQ(picture(40), c.picture) << c.code << "/" << c.kind;
        EXPECT_EQ(engine->model().squares[40].code, c.code);
    }
}

TEST_F(PictureTest, EmptyingResetsTheSpecialKind)
{
    put(8, 8, 2);
    put(8, 0);
    EXPECT_EQ(engine->model().squares[8].kind, 0);
}

TEST_F(PictureTest, Code89IsStoredWithoutAPicture)
{
    put(80, 3);
    put(80, 89);
    EXPECT_EQ(engine->model().squares[80].code, 89);
    EXPECT_EQ(picture(80), "blue0005");
}

TEST_F(PictureTest, DestroyedBallVanishesThroughTheBlastPictures)
{
    put(72, 8, 4);
    engine->mark_vanishing(72);
    EXPECT_EQ(picture(72), "dynamit0013");
    QStringList seen;
    host.during_wait = [&] {
        for (const char* name : {"dynamit0013", "dynamit0012", "dynamit0014", "dynamit0015", "empty"})
            if (picture(72) == name)
                seen << name;
    };
    engine->advance_vanishing();
    EXPECT_EQ(seen, QStringList({"dynamit0012", "dynamit0014", "dynamit0015", "empty"}));
    EXPECT_EQ(engine->model().squares[72].code, 0);
}

TEST_F(PictureTest, PreviewShowsRestPicturesAndAdvancesItsSlot)
{
    const PictureCase cases[]
        = {{0, 0, "empty"}, {5, 0, "lblue0005"}, {8, 1, "joker0005"}, {8, 2, "dynamit0005"}, {8, 3, "quest0005"}};
    for (const PictureCase& c : cases) {
        const int slot = engine->model().preview_slot;
        engine->show_preview(c.code, c.kind);
        const Square& ball = engine->model().preview[slot];
        EXPECT_EQ(Game::preview_picture_name(ball.code, ball.kind), c.picture) << c.picture;
        EXPECT_EQ(engine->model().preview[slot].code, c.code);
        EXPECT_EQ(engine->model().preview[slot].kind, c.code == 8 ? c.kind : 0);
        EXPECT_EQ(engine->model().preview_slot, (slot + 1) % 3);
    }
}

TEST_F(PictureTest, MissingPictureKeepsTheSquare)
{
    put(10, 2);
    host.library_empty = true;
    for (int tick = 0; tick < 3; ++tick) {
        EXPECT_FALSE(engine->set_picture(10, 10));
        EXPECT_FALSE(engine->set_picture(11, 3));
    }
    EXPECT_EQ(engine->model().squares[10].code, 2);
    EXPECT_EQ(engine->model().squares[11].code, 0);
}

using PictureDeathTest = PictureTest;

TEST_F(PictureDeathTest, OutOfRangeIsAProgrammingError)
{
    const char* message = "Assertion failed: \\(0<=field\\)&&\\(Kaestchen>=field\\)&&\\(0<=color\\)&&\\(89>=color\\), "
                          "file spiel, line 445";
    EXPECT_DEATH(engine->set_picture(81, 0), message);
    EXPECT_DEATH(engine->set_picture(-1, 0), message);
    EXPECT_DEATH(engine->set_picture(0, 90), message);
    EXPECT_DEATH(engine->show_preview(8, 0), "Assertion failed: joker_type, file spiel, line 828");
}

}  // namespace
