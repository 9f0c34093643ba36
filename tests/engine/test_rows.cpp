/*
 * Checks the rules that remove complete rows from a board of squares numbered 0 to 80, nine to a
 * line, so that steps of 1, 9, 10 and 8 follow a line, a column and the two diagonals. The tests
 * place balls through the fixture, ask for the rows through one square, then compare the removal
 * returned with the shared model's score, ball count and selection. Scoring and the look-ahead for
 * a row are also called directly on the rules, without removing anything.
 */
#include "support/RulesFixture.h"

namespace {

class RowTest : public RulesFixture {};
using Ball = RulesFixture::Ball;

// Includes last only when the step lands on it: span(4, 40, 9) gives 4, 13, 22, 31, 40. The step
// must be positive or the loop does not advance towards last; a first above last gives an empty
// set.
std::set<int> span(int first, int last, int step = 1)
{
    std::set<int> squares;
    for (int f = first; f <= last; f += step)
        squares.insert(f);
    return squares;
}

// Gives only square and colour, leaving the kind of ball at its default; special balls are written
// out in the cases instead.
std::vector<Ball> balls_on(const std::set<int>& squares, int colour)
{
    std::vector<Ball> balls;
    for (int f : squares)
        balls.push_back({f, colour});
    return balls;
}

// Joins the lists without dropping duplicates, so the squares of the two sides must differ for
// each ball to have its own square.
std::vector<Ball> operator+(std::vector<Ball> a, const std::vector<Ball>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(RowTest, LinesThroughTheChangedSquare)
{
    // Column 4 from the top and the left half of the middle line share square 40, so two fives
    // make nine balls, not ten.
    const std::set<int> cross = {4, 13, 22, 31, 36, 37, 38, 39, 40};
    // The points follow from a count that is one less than the balls in a straight row but equal
    // to them on a diagonal: a straight five counts 4 and earns 3, a diagonal five counts 5 and
    // earns 5. Two straight fives sharing a ball count 4 + 4 = 8 and earn 17, not 3 + 3.
    const struct {
        const char* name;
        std::vector<Ball> balls;
        int square;
        std::set<int> removed;
        int points;
    } cases[] = {
        {"vertical five", balls_on(span(4, 40, 9), 1), 40, span(4, 40, 9), 3},
        {"horizontal nine", balls_on(span(72, 80), 3), 76, span(72, 80), 17},
        {"falling diagonal from the top-left corner", balls_on(span(0, 40, 10), 2), 0, span(0, 40, 10), 5},
        {"rising diagonal from the top-right corner", balls_on(span(8, 40, 8), 4), 8, span(8, 40, 8), 5},
        {"diagonal six", balls_on(span(0, 50, 10), 5), 20, span(0, 50, 10), 8},
        {"straight six", balls_on(span(36, 41), 6), 38, span(36, 41), 5},
        {"two rows of five crossing", balls_on(cross, 7), 40, cross, 17},
        {"four are no row", balls_on(span(36, 39), 1), 39, {}, 0},
        {"no wrap from row to row", balls_on(span(6, 10), 1), 8, {}, 0},
        {"no wrap on a diagonal", balls_on({7, 17, 27, 37, 47}, 2), 17, {}, 0},
        {"another colour breaks the line", balls_on({36, 37, 39, 40}, 1) + std::vector<Ball>{{38, 2}}, 40, {}, 0},
        {"joker at the end counts for the colour",
         std::vector<Ball>{{36, 8, SpecialKind::Joker}} + balls_on(span(37, 40), 1), 40, span(36, 40), 3},
        {"question ball acts as a joker", std::vector<Ball>{{36, 8, SpecialKind::Question}} + balls_on(span(37, 40), 1),
         40, span(36, 40), 3},
        {"joker between reds and blues: only red has five",
         balls_on(span(27, 30), 1) + std::vector<Ball>{{31, 8, SpecialKind::Joker}} + balls_on(span(32, 34), 3), 27,
         span(27, 31), 3},
        {"moved joker completes both colours",
         balls_on(span(27, 30), 1) + std::vector<Ball>{{31, 8, SpecialKind::Joker}} + balls_on(span(32, 35), 3), 31,
         span(27, 35), 17},
    };
    for (const auto& c : cases) {
        clear_board();
        place(c.balls);
        // Taken after placing and before removal, so the difference below is exactly the balls
        // removed, with a shared ball counted once.
        const int balls_before = model.ball_count;
        const std::optional<RowRemoval> removal = take_rows(c.square);
        EXPECT_EQ(removal.has_value(), !c.removed.empty()) << c.name;
        // A missing removal is compared as an empty set, so a failing case is reported without
        // reading an empty optional.
        EXPECT_EQ(removal ? squares_of(*removal) : std::set<int>{}, c.removed) << c.name;
        EXPECT_EQ(model.score, c.points) << c.name;
        EXPECT_EQ(removal ? removal->points : 0, c.points) << c.name;
        EXPECT_EQ(model.ball_count, balls_before - static_cast<int>(c.removed.size())) << c.name;
    }
}

TEST_F(RowTest, RowClearsTheSelectionAndEmptyOrLoneSquaresFindNothing)
{
    place(balls_on(span(36, 40), 4) + std::vector<Ball>{{80, 2}});
    model.selected = 80;
    // The row on 36 to 40 is already complete, yet asking at 0 or 80 finds nothing, because only
    // lines through the given square count.
    EXPECT_FALSE(take_rows(0));
    EXPECT_FALSE(take_rows(80));
    EXPECT_EQ(model.selected, 80);
    EXPECT_TRUE(take_rows(40));
    EXPECT_EQ(model.selected, std::nullopt);
}

TEST_F(RowTest, DynamiteBlowsAwayEveryRestingBallOfTheRowsColour)
{
    // Squares 40 and 60 share the row's colour and must go with it; 50 has another colour and must
    // stay. That makes 5 + 2 = 7 balls removed.
    const std::vector<Ball> elsewhere = {{40, 1}, {60, 1}, {50, 3}};
    const struct {
        const char* name;
        std::vector<Ball> row;
        int square;
    } cases[] = {
        {"dynamite in the row", balls_on(span(0, 2), 1) + std::vector<Ball>{{3, 8, SpecialKind::Dynamite}, {4, 1}}, 4},
        {"dynamite moved into the row", balls_on(span(0, 3), 1) + std::vector<Ball>{{4, 8, SpecialKind::Dynamite}}, 4},
    };
    for (const auto& c : cases) {
        clear_board();
        place(c.row + elsewhere);
        const int balls_before = model.ball_count;
        const std::optional<RowRemoval> removal = take_rows(c.square);
        // Stops the test here on failure, since the lines below dereference the removal.
        ASSERT_TRUE(removal) << c.name;
        EXPECT_EQ(squares_of(*removal), (std::set<int>{0, 1, 2, 3, 4, 40, 60})) << c.name;
        EXPECT_EQ(model.score, 3) << c.name;  // blown balls earn nothing
        EXPECT_EQ(model.ball_count, balls_before - 7) << c.name;
        for (const VanishingBall& ball : removal->balls) {
            if (ball.square == 40 || ball.square == 60) {
                // The extra parentheses keep the comma inside the braces from splitting the
                // macro's arguments.
                EXPECT_EQ(ball.ball, (Square{8, SpecialKind::Blast})) << c.name << ": a blown ball vanishes as a blast";
            }
        }
        EXPECT_EQ(model.squares[50].colour, 3) << c.name;
    }
}

TEST_F(RowTest, PointsForRowsOfEveryLength)
{
    const std::pair<int, int> table[] = {{1, 3}, {3, 3}, {4, 3}, {5, 5}, {6, 8}, {7, 12}, {8, 17}, {9, 23}, {10, 30}};
    for (const auto& [n, points] : table) {
        model.score = 0;
        // The argument is the row count, not the points: 6 adds 8 to the score. The score
        // accumulates, hence the reset before each call.
        rules.add_points(n);
        EXPECT_EQ(model.score, points) << n;
        EXPECT_EQ(GameRules::points_for(n), points) << n;
    }
}

TEST_F(RowTest, EveryFiftyPointsOweExtraBalls)
{
    // Extra balls come when the score's remainder by 50 drops, and their number is the new score
    // divided by 50: 98 to 101 takes the remainder from 48 to 1 and gives 101 / 50 = 2. From 0 to
    // 57 it rises from 0 to 7, so none are owed.
    const struct {
        int old_score;
        int n;
        int new_score;
        int extra;
    } cases[] = {
        {10, 4, 13, 0},     {47, 4, 50, 1}, {48, 4, 51, 1}, {98, 4, 101, 2},
        {995, 5, 1000, 20}, {45, 6, 53, 1}, {0, 13, 57, 0},  // a jump of 50 or more is judged by the remainders alone
    };
    for (const auto& c : cases) {
        model.score = c.old_score;
        model.extra_balls = 0;
        rules.add_points(c.n);
        EXPECT_EQ(model.score, c.new_score) << c.old_score << "+" << c.n;
        EXPECT_EQ(model.extra_balls, c.extra) << c.old_score << "+" << c.n;
    }
}

TEST_F(RowTest, WouldCompleteRowLooksWithoutTouching)
{
    // Square 4 would extend 0 to 3 to five, while 5 leaves a gap at 4. Square 40 joins 20, 30 and
    // 50 on a diagonal, but that makes only four.
    place(balls_on(span(0, 3), 1) + balls_on({20, 30, 50}, 2));
    const BoardModel before = model;
    EXPECT_TRUE(rules.would_complete_row(4));
    EXPECT_FALSE(rules.would_complete_row(5));
    EXPECT_FALSE(rules.would_complete_row(40));  // four greens need five
    EXPECT_EQ(model.squares, before.squares);
}

}  // namespace
