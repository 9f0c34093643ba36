#pragma once

#include <QAccessibleWidget>
#include <array>

class BoardTableAccessible;
class BoardView;

// What assistive technologies find of a board view, which draws everything
// itself: the score and the next balls as named texts, the board as a table
// of its squares, and a status line that tells what the last move did.
class BoardViewAccessible : public QAccessibleWidget {
public:
    // The parts, in the order of the view's children.
    enum Part { Score, Next, Board, Status };
    static constexpr int kParts = 4;

    explicit BoardViewAccessible(BoardView* view);
    ~BoardViewAccessible() override;
    BoardViewAccessible(const BoardViewAccessible&) = delete;
    BoardViewAccessible& operator=(const BoardViewAccessible&) = delete;

    // Board views get this interface from then on; installing twice does nothing.
    static void install_factory();
    // The interface of a view, made when first asked for.
    static BoardViewAccessible* of(BoardView* view);

    QAccessibleInterface* part(Part part) const { return parts_[part]; }
    BoardTableAccessible* board() const { return board_; }

    int childCount() const override { return kParts; }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

private:
    BoardTableAccessible* board_ = nullptr;
    std::array<QAccessibleInterface*, kParts> parts_{};
};
