#pragma once

#include "engine/BoardGeometry.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <bitset>
#include <optional>

class BoardView;
class QAccessibleInterface;

// What a screen reader is told of a board view as the game goes on: the new
// name of each place that changed, the keyboard's square as the focus, the
// selected ball, and in words what a move did once the board has come to
// rest. The changes of one tick are told together after it, and only while
// an assistive technology listens.
//
// What a move did is told twice: as the name of the status line, for a
// reader that speaks any change of name, and as the description of the
// keyboard's square, the focus, whose changes every reader speaks.
class BoardAccessibility : public QObject {
    Q_OBJECT
public:
    explicit BoardAccessibility(BoardView* view);

    // The view's reports.
    void square_changed(int square);
    void preview_changed();
    void score_changed();
    // A click, a tick or a key: the selection may have changed, or a move
    // come to rest.
    void game_changed();
    void focus_moved();
    void focus_entered();
    // A press on a square began a move; its outcome is told once the board rests.
    void move_begun();
    void move_refused(int square);

    // What the last move did (or why it was refused), in words.
    QString status() const { return status_; }
    // The description of a square: what the last move did, on the keyboard's
    // square from the press until the keyboard's square moves on.
    QString description_of(int square) const;

private:
    void schedule();
    void tell();
    void announce(const QString& text);
    void tell_selection();
    void tell_names();
    void tell_name(QAccessibleInterface* place, QString& told);
    void send_focus();

    BoardView* view_;
    QTimer telling_;
    std::bitset<board::kSquares> changed_squares_;
    bool preview_changed_ = false;
    bool score_changed_ = false;
    bool status_changed_ = false;
    bool move_under_way_ = false;
    std::array<QString, board::kSquares> told_names_;
    QString told_score_;
    QString told_next_;
    std::optional<int> told_selection_;
    QString status_;
    std::optional<int> described_square_;
};
