// The game as it is drawn: the library, the board view and a tick with it.
#include "media/Cursors.h"
#include "media/LibraryPictures.h"
#include "support/AppearingBalls.h"
#include "support/ModelChange.h"
#include "support/TestLibraries.h"
#include "support/ViewHost.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

QString library_path()
{
    return built_file(QStringLiteral("orestd.obr"));
}

void BM_OpenLibrary(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::ResourceModule::open(library_path()));
}
BENCHMARK(BM_OpenLibrary)->Unit(benchmark::kMillisecond);

// A square's new frame as the player sees it: the selected ball's next
// blink picture from the theme and the square painted.
void BM_SetPictureAndPaint(benchmark::State& state)
{
    ViewHost host(platform::ResourceModule::open(library_path()));
    QPixmap canvas(BoardView::kClientSize);
    put_ball(host.engine, 40, 3);
    host.engine.click_square(40);
    for (auto _ : state) {
        host.engine.animation_tick();
        host.view.render(&canvas, {}, BoardView::square_rect(40));
    }
}
BENCHMARK(BM_SetPictureAndPaint)->Unit(benchmark::kMicrosecond);

// One animation tick while 20 dropped balls appear, the cursors follow and
// the changed squares are painted.
void BM_AnimationTickTwentyAppearing(benchmark::State& state)
{
    media::register_cursors();
    ViewHost host(platform::ResourceModule::open(library_path()));
    QPixmap canvas(BoardView::kClientSize);
    AppearingBalls balls(host.engine);
    for (auto _ : state) {
        state.PauseTiming();
        balls.rewind();
        host.view.render(&canvas);
        state.ResumeTiming();
        host.engine.animation_tick();
        host.view.render(&canvas);
    }
}
BENCHMARK(BM_AnimationTickTwentyAppearing)->Unit(benchmark::kMicrosecond);

// The view's work for one move of two steps that drops three new balls:
// from the click that selects the ball to the board at rest, each tick
// drawn; the counters say how many pictures the view looked up per move.
void BM_OneMoveViewWork(benchmark::State& state)
{
    ViewHost host(platform::ResourceModule::open(library_path()));
    QPixmap canvas(BoardView::kClientSize);
    host.engine.random_source().set_clock([] { return std::time_t(1000); });
    std::size_t looked_up = 0;
    for (auto _ : state) {
        state.PauseTiming();
        host.engine.random_source().seed(1);
        change_model(host.engine, [](BoardModel& model) {
            model.squares.fill(Square{});
            model.squares[0] = Square{1};
            model.preview = {Square{2}, Square{3}, Square{4}};
            model.preview_slot = 0;
        });
        host.engine.recount_balls();
        host.view.render(&canvas);
        const std::size_t before = host.theme.pictures_required();
        state.ResumeTiming();
        host.engine.click_square(0);
        host.engine.click_square(2);
        for (int tick = 0; tick < 200 && !host.engine.settled(); ++tick) {
            host.engine.move_step();
            host.engine.animation_tick();
            host.view.render(&canvas);
        }
        looked_up += host.theme.pictures_required() - before;
    }
    state.counters["pictures_looked_up"]
        = benchmark::Counter(static_cast<double>(looked_up), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OneMoveViewWork)->Unit(benchmark::kMicrosecond);

// A full redraw of a board full of balls at a factor: the first one after a
// resize, which scales every picture, and the ones after it.
void BM_FullRedrawFullBoard(benchmark::State& state)
{
    const double factor = static_cast<double>(state.range(0)) / 2;
    ViewHost host(platform::ResourceModule::open(library_path()));
    change_model(host.engine, [](BoardModel& model) {
        for (int square = 0; square < board::kSquares; ++square)
            model.squares[square] = Square{1 + square % 7};
    });
    const QSize size = (QSizeF(BoardView::kClientSize) * factor).toSize();
    host.view.resize(size);
    QPixmap canvas(size);
    for (auto _ : state)
        host.view.render(&canvas);
}
BENCHMARK(BM_FullRedrawFullBoard)->Arg(2)->Arg(4)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// The first redraw at a new size, when every picture is scaled afresh from
// the library's best size of it.
void BM_FirstRedrawAtANewSize(benchmark::State& state)
{
    const double factor = static_cast<double>(state.range(0)) / 2;
    const auto library = platform::ResourceModule::open(library_path());
    ViewHost host(library);
    change_model(host.engine, [](BoardModel& model) {
        for (int square = 0; square < board::kSquares; ++square)
            model.squares[square] = Square{1 + square % 7};
    });
    const QSize size = (QSizeF(BoardView::kClientSize) * factor).toSize();
    host.view.resize(size);
    QPixmap canvas(size);
    for (auto _ : state) {
        state.PauseTiming();
        host.theme = media::Theme(library);
        host.view.set_theme(&host.theme);
        state.ResumeTiming();
        host.view.render(&canvas);
    }
}
BENCHMARK(BM_FirstRedrawAtANewSize)->Arg(3)->Arg(5)->Arg(6)->Unit(benchmark::kMillisecond);

// Load Additional Graphics checks every picture and sound a library must
// hold before it takes the library: one decode per picture.
void BM_ProbeWholeLibrary(benchmark::State& state)
{
    const auto library = platform::ResourceModule::open(library_path());
    for (auto _ : state)
        benchmark::DoNotOptimize(media::first_unusable_resource(*library));
}
BENCHMARK(BM_ProbeWholeLibrary)->Unit(benchmark::kMillisecond);

}  // namespace
