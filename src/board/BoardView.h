#pragma once

#include "board/ScoreDisplay.h"
#include "engine/BoardGeometry.h"
#include "engine/BoardModel.h"
#include "engine/Cursor.h"
#include "engine/ShownSquare.h"

#include <QColor>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <optional>
#include <vector>

class BoardAccessibility;
class Game;
namespace media {
class Theme;
}

// The main window's client area in one widget: the score, the "Next"
// caption, the preview and the board, drawn from what the game shows
// (Game::shown) in the theme's pictures. Told that the game changed, it
// compares what each place shows now with what it drew last, looks up the
// picture of each place that differs once, repaints only those places, and
// turns clicks and keys into squares.
//
// Places are laid out at the client area's own size (kClientSize) and drawn
// scaled by one factor, the largest at which the whole client area fits the
// widget, in the middle of it; around it lies the library's own colour.
//
// For assistive technologies the view is the score, the next balls, a table
// of the squares and a status line (BoardViewAccessible); a screen reader
// plays with the keys, or by pressing a cell.
class BoardView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSquareSize = 40;
    static constexpr int kBoardTop = 50;
    static constexpr QSize kClientSize{361, 411};

    explicit BoardView(QWidget* parent);

    // The factor the client area is drawn at in a widget of `size`: never below 1.
    static double scale_for(QSize size);
    double scale() const { return scale_for(size()); }
    // Where a place of the client area lies in the widget at the current factor.
    QRect on_screen(const QRect& place) const;
    // The same on the desktop.
    QRect on_desktop(const QRect& place) const;
    // The top left corner of the client area in the widget.
    QPoint origin() const;

    // What the view draws from; a new theme redraws every place in it.
    void show_game(const Game* engine, const media::Theme* theme);
    void set_theme(const media::Theme* theme);
    // The caption over the preview, at its own size and, when at hand, at
    // larger ones.
    void set_next_caption(const std::vector<QImage>& sizes);
    const QImage& next_caption() const { return next_caption_.picture; }
    // "Use Standard Mouse Cursor": the board keeps the arrow.
    void set_standard_cursor(bool on);

    // What the game shows changed: every place that now differs from what
    // was drawn is drawn anew. A picture the library lacks leaves the place
    // as it was (the player is told once, by the theme).
    void game_changed();
    // The squares' cursors may have changed.
    void controls_changed();
    // The square a refused move aimed at shows a red cross for a moment.
    void move_refused(int square);
    bool refusal_shown(int square) const { return refused_ == square && refusal_timer_.isActive(); }

    // Keyboard play: the square the keys act on, and whether its frame is
    // drawn (only once a key has been pressed).
    int focus_square() const { return focus_square_; }
    bool focus_shown() const { return focus_shown_; }
    // An assistive technology's press on a square: once the call that asked
    // for it has returned, the keyboard's square goes there and is pressed.
    void press_square_later(int square);
    // An assistive technology puts the keyboard's square there, and the focus on the view.
    void focus_on_square(int square);

    // What the view draws from, and what it tells assistive technologies.
    const Game* game() const { return engine_; }
    BoardAccessibility& accessibility() const { return *accessibility_; }

    // The name of the picture a place shows; empty before it shows one.
    QString shown_square(int square) const { return shown_squares_[square].name; }
    const ScoreDisplay& score_display() const { return score_display_; }

    static QRect square_rect(int square);
    static QRect preview_rect(int slot);
    static QRect next_caption_rect() { return {128, 8, 97, 33}; }
    static QRect top_strip_rect() { return {0, 0, 360, 49}; }
    // The board square at a point of the client area, if any.
    static std::optional<int> square_at(QPoint point);
    // The point of the client area under a point of the widget.
    QPoint to_client(QPointF widget_point) const;

signals:
    void square_clicked(int square);
    // Escape: the player takes back the selection of a ball.
    void selection_dropped();
    void preview_clicked(int slot);
    // The client area has been painted for the first time.
    void first_painted();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QColor surround_of(const media::Theme* theme) const;

    // What one place shows. A picture the theme lacks leaves the old one.
    struct Shown {
        QString name;
        QImage picture;
        std::vector<QImage> larger;  // sizes of its own, for a picture from outside the theme
    };

    bool show(Shown& place, const QString& name, const QRect& area);
    void show_score(int value, bool every_digit);
    void draw_all();
    void draw_place(QPainter& painter, const QRegion& region, const QRect& place, const Shown& shown) const;
    QImage at_size(const Shown& shown, QSize pixels) const;
    void draw_focus(QPainter& painter) const;
    void draw_refusal(QPainter& painter) const;
    void move_focus(board::Direction step);
    void set_focus_square(int square);
    void show_focus();
    void press(int square);
    static std::optional<int> preview_at(QPoint point);
    void show_cursor_at(QPoint point);

    const Game* engine_ = nullptr;
    const media::Theme* theme_ = nullptr;
    QColor surround_;  // around the client area
    ScoreDisplay score_display_{0, 4, 3, 3, 30, 45};
    // What the game showed at the last draw, each place's own; none: draw it.
    std::array<std::optional<ShownSquare>, board::kSquares> drawn_squares_;
    std::array<std::optional<Square>, BoardModel::kPreviewSlots> drawn_preview_;
    std::optional<int> drawn_score_;
    std::array<Shown, board::kSquares> shown_squares_;
    std::array<Shown, BoardModel::kPreviewSlots> shown_preview_;
    std::array<Shown, 4> shown_digits_;
    Shown next_caption_;
    bool standard_cursor_ = false;
    std::optional<Cursor> cursor_shown_;  // none: the arrow
    bool painted_ = false;
    QPoint pointer_{-1, -1};
    QPoint pressed_at_{-1, -1};
    int focus_square_ = board::square_at(board::kMiddleRow, board::kMiddleColumn);
    bool focus_shown_ = false;
    int refused_ = -1;
    QTimer refusal_timer_;
    BoardAccessibility* accessibility_;
};
