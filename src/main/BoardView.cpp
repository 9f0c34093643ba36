/*
 * Draws the board, the preview, the score and the caption from pictures it keeps, and turns mouse
 * input into clicks on squares or preview slots. A change report looks up the picture's name,
 * stores the theme's picture for that place and asks for a repaint of that area; painting reads
 * only what is stored. Squares and preview slots stay blank until show_game supplies an engine.
 * The same rectangles serve drawing and preview hits, while square_at reverses square_rect.
 */
#include "main/BoardView.h"

#include "engine/Spielklasse.h"
#include "media/Cursors.h"
#include "media/Theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

namespace {
constexpr QRect kBevel{0, 0, 360, 49};
constexpr QPoint kPreviewOrigin{237, 3};
}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent)
{
    // Qt then skips erasing the background, so paintEvent has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive with no button held, which the cursor over the squares depends on.
    setMouseTracking(true);
    setFixedSize(kClientSize);
}

QRect BoardView::square_rect(int field)
{
    return {kSquareSize * board::column_of(field), kBoardTop + kSquareSize * board::row_of(field), kSquareSize,
            kSquareSize};
}

QRect BoardView::preview_rect(int slot)
{
    return {kPreviewOrigin.x() + kSquareSize * slot, kPreviewOrigin.y(), kSquareSize, kSquareSize};
}

std::optional<int> BoardView::square_at(QPoint point)
{
    // Tested before dividing, because integer division rounds toward zero: x = -1 would otherwise
    // count as column 0.
    if (point.x() < 0 || point.y() < kBoardTop)
        return std::nullopt;
    const int row = (point.y() - kBoardTop) / kSquareSize;
    const int column = point.x() / kSquareSize;
    if (row >= board::kRows || column >= board::kColumns)
        return std::nullopt;
    return board::square_at(row, column);
}

std::optional<int> BoardView::preview_at(QPoint point)
{
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        if (preview_rect(slot).contains(point))
            return slot;
    return std::nullopt;
}

void BoardView::show_game(const Spielklasse* engine, const media::Theme* theme)
{
    // Set first, since set_theme fetches no pictures while there is no engine.
    engine_ = engine;
    set_theme(theme);
}

// Every place is fetched again even for an unchanged pointer: the main window puts a new library
// behind the same theme object.
void BoardView::set_theme(const media::Theme* theme)
{
    theme_ = theme;
    if (!engine_)
        return;
    for (int field = 0; field < board::kSquares; ++field)
        square_changed(field);
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        preview_changed(slot);
    score_changed(score_display_.get_value());
}

void BoardView::set_next_caption(const QImage& picture)
{
    next_caption_ = picture;
    update(next_caption_rect());
}

bool BoardView::show(Shown& place, const QString& name, const QRect& area)
{
    // On failure the place keeps its former picture.
    if (!theme_ || !theme_->require(name, this))
        return false;
    place = {name, theme_->picture(name)};
    update(area);
    return true;
}

// Reports that come while the engine is being built are drawn once show_game runs.
void BoardView::square_changed(int field)
{
    if (!engine_)
        return;
    const Square& square = engine_->squares[field];
    if (const auto name = Spielklasse::picture_name(square.color, square.joker_type))
        show(shown_squares_[field], *name, square_rect(field));
}

void BoardView::preview_changed(int slot)
{
    if (!engine_)
        return;
    const Square& ball = engine_->next[slot];
    if (const auto name = Spielklasse::preview_picture_name(ball.color, ball.joker_type))
        show(shown_preview_[slot], *name, preview_rect(slot));
}

void BoardView::score_changed(int value)
{
    // Kept even when no theme is set yet, so that set_theme can draw the score later.
    score_display_.set_value(value);
    for (int k = 1; k <= score_display_.places(); ++k) {
        const QString name = score_display_.digit_name(k);
        if (!name.isEmpty())
            show(shown_digits_[k - 1], name, score_display_.place(k));
    }
}

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(event->rect(), palette().window());
    qDrawShadeRect(&painter, kBevel, palette(), true);
    painter.drawImage(next_caption_rect().topLeft(), next_caption_);
    const auto draw = [&painter, event](const QRect& place, const Shown& shown) {
        // The source rectangle crops a larger picture, which would otherwise spill over its
        // neighbours.
        if (event->region().intersects(place))
            painter.drawImage(place.topLeft(), shown.picture, QRect(QPoint(0, 0), place.size()));
    };
    for (int k = 1; k <= score_display_.places(); ++k)
        draw(score_display_.place(k), shown_digits_[k - 1]);
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        draw(preview_rect(slot), shown_preview_[slot]);
    for (int field = 0; field < board::kSquares; ++field)
        draw(square_rect(field), shown_squares_[field]);
    // The exchange gives the old flag, so the signal goes out after the first paint only.
    if (!std::exchange(painted_, true))
        emit first_painted();
}

// A click is a left press and release on the same square.
void BoardView::mousePressEvent(QMouseEvent* event)
{
    // Another button's press stores a point outside every square and slot, which cancels a left
    // press still held.
    pressed_at_ = event->button() == Qt::LeftButton ? event->position().toPoint() : QPoint(-1, -1);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint released = event->position().toPoint();
    // Forgotten on the release of any button, so one press makes at most one click.
    const QPoint pressed = std::exchange(pressed_at_, QPoint(-1, -1));
    if (event->button() != Qt::LeftButton)
        return;
    if (const auto field = square_at(released); field && square_at(pressed) == field)
        emit square_clicked(*field);
    else if (const auto slot = preview_at(released); slot && preview_at(pressed) == slot)
        emit preview_clicked(*slot);
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    show_cursor_at(event->position().toPoint());
}

void BoardView::set_standard_cursor(bool on)
{
    standard_cursor_ = on;
    if (on) {
        // Matches the arrow now shown; a stale number would make show_cursor_at skip setting that
        // same hand later.
        cursor_number_ = 0;
        unsetCursor();
    }
}

void BoardView::cursors_changed()
{
    // The hand for a square can change while the mouse stands still, so the last known position is
    // looked up again.
    show_cursor_at(pointer_);
}

// The board's squares show the hand the engine gives them; the rest of the
// client area keeps the arrow.
void BoardView::show_cursor_at(QPoint point)
{
    // Remembered even while the standard cursor is on, so a later cursors_changed starts from the
    // current place.
    pointer_ = point;
    if (standard_cursor_ || !engine_)
        return;
    const std::optional<int> field = square_at(point);
    const int number = field ? engine_->cursor_number(*field) : 0;
    if (number == cursor_number_)
        return;
    cursor_number_ = number;
    if (number == 0)
        unsetCursor();
    else
        setCursor(media::cursor(number));
}
