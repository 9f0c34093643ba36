#pragma once

#include "engine/BoardModel.h"
#include "engine/ShownSquare.h"
#include "engine/Sound.h"

#include <algorithm>
#include <optional>
#include <vector>

// One thing the player sees or hears change, in the order it happens
// within a step of the animation.
struct ShownChange {
    enum class What {
        Square,   // `place` shows `square`
        Preview,  // slot `place` shows `ball`
        Score,    // the score shows `score`
        Sound,    // `sound` is due
        Rest,     // a move is over and the board at rest
        End,      // the game is over and its end shown: every ball landed, every row vanished
    };
    What what = What::Square;
    int place = 0;
    ShownSquare square;
    Square ball;
    int score = 0;
    Sound sound = Sound::Drop;

    bool operator==(const ShownChange&) const = default;
};

// What one tick of a timer, or one call on the animation, changed: the
// caller steps the animation and is handed this; nothing calls back.
struct AnimationStep {
    std::vector<ShownChange> changes;
    // Of an animation tick: how many of `changes` the blink and the landing
    // balls made before the vanishing balls stepped; none while balls vanish,
    // since then their frames are all the tick shows.
    std::optional<std::size_t> before_vanishing;
    // The game's last move has arrived and the game is over from here on
    // (its end is told by a change What::End once the board is at rest).
    bool game_over_begins = false;

    bool has(ShownChange::What what) const
    {
        return std::any_of(changes.begin(), changes.end(), [what](const ShownChange& c) { return c.what == what; });
    }
    bool at_rest() const { return has(ShownChange::What::Rest); }
    bool end_shown() const { return has(ShownChange::What::End); }
    // Whether anything the window draws changed.
    bool shows_change() const
    {
        return has(ShownChange::What::Square) || has(ShownChange::What::Preview) || has(ShownChange::What::Score);
    }
    std::vector<Sound> sounds() const
    {
        std::vector<Sound> due;
        for (const ShownChange& change : changes)
            if (change.what == ShownChange::What::Sound)
                due.push_back(change.sound);
        return due;
    }
    // The step after this one, in one.
    void append(const AnimationStep& later)
    {
        changes.insert(changes.end(), later.changes.begin(), later.changes.end());
        game_over_begins = game_over_begins || later.game_over_begins;
    }
};
