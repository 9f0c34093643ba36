// The game's core for the viewer page: a replay file read and checked as
// the desktop program and orbeline-scores check it, the position after each
// move, and the frames of a move's animation. Compiled with emscripten into
// orbeline-core.js and orbeline-core.wasm; JavaScript frees each Replay with
// delete().
#include "engine/BallCharacters.h"
#include "engine/GameReplay.h"
#include "engine/MoveFrames.h"
#include "engine/ReplayFile.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Position {
    std::string board;
    std::string preview;
    int score = 0;
};

// Names joined by single spaces.
template<typename Names>
std::string joined(const Names& names)
{
    std::string line;
    for (const std::string& name : names) {
        if (!line.empty())
            line += ' ';
        line += name;
    }
    return line;
}

class Replay {
public:
    // The bytes of a replay file, as a Uint8Array.
    static Replay open(const emscripten::val& bytes)
    {
        const std::vector<std::uint8_t> data = emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
        return Replay(std::string(data.begin(), data.end()));
    }

    explicit Replay(const std::string& bytes)
    {
        replay_file::ReadResult read = replay_file::read(bytes);
        if (!read.record) {
            problem_ = read.problem;
            return;
        }
        record_ = std::move(*read.record);
        problem_ = GameReplay::check(*record_);
        if (problem_.empty())
            play_every_move();
    }

    std::string problem() const { return problem_; }
    std::string mode() const { return record_ ? std::string(mode_name(record_->mode)) : std::string(); }
    int score() const { return record_ ? record_->score : 0; }
    int move_count() const { return positions_.empty() ? 0 : static_cast<int>(positions_.size()) - 1; }

    std::string board_after(int moves) const { return has_position(moves) ? position(moves).board : std::string(); }
    std::string preview_after(int moves) const { return has_position(moves) ? position(moves).preview : std::string(); }
    int score_after(int moves) const { return has_position(moves) ? position(moves).score : 0; }

    int frame_count(int number) { return static_cast<int>(frames_of(number).size()); }
    emscripten::val frame(int number, int k)
    {
        const std::vector<ShownFrame>& frames = frames_of(number);
        if (k < 0 || k >= static_cast<int>(frames.size()))
            return emscripten::val::null();
        const ShownFrame& shown = frames[static_cast<std::size_t>(k)];
        emscripten::val frame = emscripten::val::object();
        frame.set("atMs", shown.at_ms);
        frame.set("squares", joined(shown.squares));
        frame.set("preview", joined(shown.preview));
        frame.set("score", shown.score);
        return frame;
    }

private:
    // Every position at once: stepping to any move is then a look-up.
    void play_every_move()
    {
        GameReplay replay(*record_);
        positions_.push_back(position_of(replay));
        while (replay.moves_played() < replay.move_count() && replay.play_next())
            positions_.push_back(position_of(replay));
    }

    static Position position_of(const GameReplay& replay)
    {
        return {ball_characters::line_of(replay.model().squares), ball_characters::line_of(replay.model().preview),
                replay.model().score};
    }

    bool has_position(int moves) const { return moves >= 0 && moves < static_cast<int>(positions_.size()); }
    const Position& position(int moves) const { return positions_[static_cast<std::size_t>(moves)]; }

    // The viewer asks for one move's frames one by one: the last move's are kept.
    const std::vector<ShownFrame>& frames_of(int number)
    {
        if (number != frames_number_) {
            frames_ = problem_.empty() && record_ ? frames_of_move(*record_, number) : std::vector<ShownFrame>();
            frames_number_ = number;
        }
        return frames_;
    }

    std::optional<GameRecord> record_;
    std::string problem_;
    std::vector<Position> positions_;
    int frames_number_ = 0;
    std::vector<ShownFrame> frames_;
};

}  // namespace

EMSCRIPTEN_BINDINGS(orbeline_core)
{
    emscripten::class_<Replay>("Replay")
        .class_function("open", &Replay::open)
        .function("problem", &Replay::problem)
        .function("mode", &Replay::mode)
        .function("score", &Replay::score)
        .function("moveCount", &Replay::move_count)
        .function("boardAfter", &Replay::board_after)
        .function("previewAfter", &Replay::preview_after)
        .function("scoreAfter", &Replay::score_after)
        .function("frameCount", &Replay::frame_count)
        .function("frame", &Replay::frame);
}
