#pragma once

// What a watched game shows through the window that shows it.
class ReplayView {
public:
    // A square, a preview slot or the score changed.
    virtual void square_changed(int square) = 0;
    virtual void preview_changed(int slot) = 0;
    virtual void score_changed(int score) = 0;
    // Sound 1 "plop_up", 2 "plop_away" or 3 "error" is due.
    virtual void play_sound(int sound) = 0;
    // The player built its game anew (a step back): every place is drawn
    // from ReplayPlayer::game again.
    virtual void game_replaced() = 0;
    // The move number, the pause or the speed changed.
    virtual void position_changed() = 0;

protected:
    ~ReplayView() = default;
};
