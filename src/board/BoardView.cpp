/*
 * Draws the game's client area from stored pictures and turns mouse and key input into signals
 * that name squares. game_changed compares what the game shows with what was drawn last, show
 * replaces the picture of a place that differs and requests its repaint, and paintEvent later
 * draws from the stored pictures without asking the game. Places are laid out in client
 * coordinates; on_screen maps them to the widget and to_client maps points back, so drawing and
 * hit tests agree. Game and theme are held as plain pointers and must outlive their use here.
 * Mouse, keyboard and assistive presses all end in press.
 */
#include "board/BoardView.h"

#include "board/BoardAccessibility.h"
#include "board/BoardViewAccessible.h"
#include "engine/BallPictures.h"
#include "engine/Game.h"
#include "engine/LibraryNames.h"
#include "media/Cursors.h"
#include "media/Theme.h"
#include "protocol/CoreText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <qdrawutil.h>

namespace {
constexpr QPoint kPreviewOrigin{237, 3};
constexpr std::chrono::milliseconds kRefusalShown{250};

std::optional<board::Direction> step_for_key(int key)
{
    switch (key) {
    case Qt::Key_Up: return board::Direction::Up;
    case Qt::Key_Down: return board::Direction::Down;
    case Qt::Key_Left: return board::Direction::Left;
    case Qt::Key_Right: return board::Direction::Right;
    default: return std::nullopt;
    }
}

bool is_press_key(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}
}  // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent), accessibility_(new BoardAccessibility(this))
{
    BoardViewAccessible::install_factory();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kClientSize);
    resize(kClientSize);
    refusal_timer_.setSingleShot(true);
    refusal_timer_.setInterval(kRefusalShown);
    // A single-shot timer is no longer active when its timeout runs, so refusal_shown is already
    // false and this repaint draws the square without its cross. refused_ keeps its old number.
    connect(&refusal_timer_, &QTimer::timeout, this, [this] {
        if (refused_ >= 0)
            update(on_screen(square_rect(refused_)));
    });
}

double BoardView::scale_for(QSize size)
{
    const double across = static_cast<double>(size.width()) / kClientSize.width();
    const double down = static_cast<double>(size.height()) / kClientSize.height();
    // The smaller ratio decides, so that neither direction overflows: a widget of 800 by 822 gives
    // about 2.2 across and 2.0 down, hence 2.0. In a widget smaller than the client area the
    // factor stays 1 and the far edges are cut off.
    return std::max(1.0, std::min(across, down));
}

// The client area sits in the middle of the widget, on whole pixels.
QPoint BoardView::origin() const
{
    const double factor = scale();
    const int drawn_width = qRound(kClientSize.width() * factor);
    const int drawn_height = qRound(kClientSize.height() * factor);
    // With 800 by 822 the drawn area is 722 by 822 and the origin (39, 0). The lower bound of 0
    // keeps the top left corner in view when the widget is too small.
    return {std::max(0, (width() - drawn_width) / 2), std::max(0, (height() - drawn_height) / 2)};
}

// Edges are rounded, not sizes, so that neighbouring places meet without a gap.
QRect BoardView::on_screen(const QRect& place) const
{
    const double factor = scale();
    const int left = qRound(place.x() * factor);
    const int top = qRound(place.y() * factor);
    // At factor 1.01 the squares at x 40 and 80 start at 40 and 81, before the origin is added, so
    // the first is drawn 41 pixels wide and touches the second.
    const int right = qRound((place.x() + place.width()) * factor);
    const int bottom = qRound((place.y() + place.height()) * factor);
    return QRect(left, top, right - left, bottom - top).translated(origin());
}

QRect BoardView::on_desktop(const QRect& place) const
{
    const QRect shown = on_screen(place);
    return {mapToGlobal(shown.topLeft()), shown.size()};
}

// A pixel belongs to the place whose rounded edges enclose it (on_screen).
QPoint BoardView::to_client(QPointF widget_point) const
{
    // Half a pixel is added to test the pixel's centre. At factor 1.25 client x 3 starts at pixel
    // 4 (3.75 rounded): pixel 4 gives 4.5 / 1.25 = 3.6, so 3, and pixel 3 gives 2.8, so 2.
    // Rounding down instead of towards zero keeps points just left of or above the area negative.
    const QPointF point = (widget_point - QPointF(origin()) + QPointF(0.5, 0.5)) / scale();
    return {static_cast<int>(std::floor(point.x())), static_cast<int>(std::floor(point.y()))};
}

QRect BoardView::square_rect(int square)
{
    return {kSquareSize * board::column_of(square), kBoardTop + kSquareSize * board::row_of(square), kSquareSize,
            kSquareSize};
}

QRect BoardView::preview_rect(int slot)
{
    return {kPreviewOrigin.x() + kSquareSize * slot, kPreviewOrigin.y(), kSquareSize, kSquareSize};
}

std::optional<int> BoardView::square_at(QPoint point)
{
    // Tested before dividing, because integer division rounds towards zero and would put x = -5 in
    // column 0.
    if (point.x() < 0 || point.y() < kBoardTop)
        return std::nullopt;
    // The point (85, 130) gives row (130 - 50) / 40 = 2 and column 85 / 40 = 2.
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

void BoardView::show_game(const Game* engine, const media::Theme* theme)
{
    // Set before the theme, since set_theme draws every place from this game.
    engine_ = engine;
    set_theme(theme);
}

void BoardView::set_theme(const media::Theme* theme)
{
    theme_ = theme;
    surround_ = surround_of(theme);
    draw_all();
}

// Every place is looked up again, in this theme.
void BoardView::draw_all()
{
    // An empty entry differs from any value, so game_changed takes every square, preview slot and
    // the score as changed. The pictures themselves stay, as a fallback for those the new theme
    // lacks.
    drawn_squares_.fill(std::nullopt);
    drawn_preview_.fill(std::nullopt);
    drawn_score_.reset();
    game_changed();
}

void BoardView::set_next_caption(const std::vector<QImage>& sizes)
{
    // The first image is the caption at its own size and the rest must follow in growing order, as
    // at_size expects. The empty name keeps at_size from looking for the caption in the theme.
    next_caption_ = {QString(), sizes.empty() ? QImage() : sizes.front(),
                     sizes.empty() ? std::vector<QImage>() : std::vector<QImage>(sizes.begin() + 1, sizes.end())};
    update(on_screen(next_caption_rect()));
}

// The one place a picture is looked up: a missing one keeps what the place shows.
bool BoardView::show(Shown& place, const QString& name, const QRect& area)
{
    if (!theme_)
        return false;
    QImage picture = theme_->required(name, this);
    if (picture.isNull())
        return false;
    // Name and picture change together, so the name always tells which picture is held. The list
    // of larger sizes stays empty, because at_size asks the theme for them by name.
    place = {name, std::move(picture), {}};
    update(on_screen(area));
    return true;
}

void BoardView::game_changed()
{
    if (!engine_)
        return;
    const BoardAnimation& shown = engine_->shown();
    for (int square = 0; square < board::kSquares; ++square) {
        const ShownSquare& now = shown.square(square);
        auto& drawn = drawn_squares_[static_cast<std::size_t>(square)];
        if (drawn == now)
            continue;
        // Noted before the lookup and whatever its result, so a picture the theme lacks is not
        // asked for again until this square changes or draw_all clears the entry.
        drawn = now;
        show(shown_squares_[square], core_text::to_qt(ball_pictures::of_square(now)), square_rect(square));
        accessibility_->square_changed(square);
    }
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot) {
        const Square& now = shown.preview(slot);
        auto& drawn = drawn_preview_[static_cast<std::size_t>(slot)];
        if (drawn == now)
            continue;
        drawn = now;
        // Without a picture name the slot keeps its old picture, but the change is still passed on
        // to assistive technologies.
        if (const auto name = ball_pictures::of_preview(now))
            show(shown_preview_[slot], core_text::to_qt(*name), preview_rect(slot));
        accessibility_->preview_changed();
    }
    if (drawn_score_ != shown.score()) {
        // drawn_score_ is empty at first and after draw_all, which asks for every digit. It must
        // be set only after this call, or a new theme would leave digits with unchanged names in
        // their old pictures.
        show_score(shown.score(), !drawn_score_.has_value());
        drawn_score_ = shown.score();
    }
    // Comes last, when the squares, preview and score display all hold the new state.
    accessibility_->game_changed();
}

// Only the digits that differ are drawn, unless every one is asked for.
void BoardView::show_score(int value, bool every_digit)
{
    // Must come first, since digit_name reads the stored value. From 199 to 200 the four places go
    // from 0199 to 0200, so places 2 to 4 are looked up and the leading zero is left alone.
    // shown_digits_ needs an entry for each place of the display.
    score_display_.set_value(value);
    for (int k = 1; k <= score_display_.places(); ++k) {
        const QString name = score_display_.digit_name(k);
        if (!name.isEmpty() && (every_digit || name != shown_digits_[k - 1].name))
            show(shown_digits_[k - 1], name, score_display_.place(k));
    }
    accessibility_->score_changed();
}

// What lies around the client area is the library's own: the colour at the
// edge of its empty square, or the window's colour when it has none.
QColor BoardView::surround_of(const media::Theme* theme) const
{
    const QImage empty = theme ? theme->picture(core_text::to_qt(library_names::kEmpty)) : QImage();
    return empty.isNull() ? palette().window().color() : empty.pixelColor(0, 0);
}

void BoardView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setClipRegion(event->region());
    // The widget is marked opaque, so Qt clears nothing beforehand and the whole exposed area has
    // to be filled here. Until a theme is set surround_ is an invalid colour and the window's
    // colour stands in.
    painter.fillRect(event->rect(), surround_.isValid() ? surround_ : palette().window().color());
    const QRect client = on_screen(QRect(QPoint(0, 0), kClientSize));
    painter.fillRect(client.intersected(event->rect()), palette().window());
    painter.save();
    // Only the strip's frame is drawn in client coordinates under a scaled painter. The painter is
    // restored before the places, because on_screen already applies origin and factor and they
    // would otherwise count twice.
    painter.translate(origin());
    painter.scale(scale(), scale());
    qDrawShadeRect(&painter, top_strip_rect(), palette(), true);
    painter.restore();
    const QRegion& region = event->region();
    // The caption takes its picture's own size, not that of next_caption_rect, so it is not
    // stretched to the rectangle.
    draw_place(painter, region, QRect(next_caption_rect().topLeft(), next_caption_.picture.size()), next_caption_);
    for (int k = 1; k <= score_display_.places(); ++k)
        draw_place(painter, region, score_display_.place(k), shown_digits_[k - 1]);
    for (int slot = 0; slot < BoardModel::kPreviewSlots; ++slot)
        draw_place(painter, region, preview_rect(slot), shown_preview_[slot]);
    for (int square = 0; square < board::kSquares; ++square)
        draw_place(painter, region, square_rect(square), shown_squares_[square]);
    // The cross and the keyboard's frame come after the squares, whose pictures would cover them.
    draw_refusal(painter);
    draw_focus(painter);
    if (!std::exchange(painted_, true))
        emit first_painted();
}

// At the client area's own size a picture is drawn pixel for pixel, cut to
// its place; at any other it fills its place, from the best size at hand.
void BoardView::draw_place(QPainter& painter, const QRegion& region, const QRect& place, const Shown& shown) const
{
    const QRect target = on_screen(place);
    if (!region.intersects(target) || shown.picture.isNull())
        return;
    // Device pixels count, not widget units: at factor 1 on a screen with pixel ratio 2, a square
    // of 40 needs an 80 by 80 picture, which is then drawn into a target of 40 by 40.
    const QSize pixels = (QSizeF(target.size()) * devicePixelRatioF()).toSize();
    if (pixels == place.size()) {
        painter.drawImage(target.topLeft(), shown.picture, QRect(QPoint(0, 0), place.size()));
        return;
    }
    const QImage picture = at_size(shown, pixels);
    painter.drawImage(QRectF(target), picture, QRectF(picture.rect()));
}

QImage BoardView::at_size(const Shown& shown, QSize pixels) const
{
    if (theme_ && !shown.name.isEmpty())
        if (QImage sized = theme_->picture(shown.name, pixels); !sized.isNull())
            return sized;
    // A picture the theme no longer holds, or one from outside it: from the
    // smallest of its own sizes that is not smaller.
    QImage best = shown.picture;
    // The sizes must be in growing order. With widths of 97, 194 and 291 and 150 wanted, 97 is too
    // small, 194 replaces it and the next round stops there. When none is large enough, the last
    // one is scaled up.
    for (const QImage& larger : shown.larger) {
        if (best.width() >= pixels.width() && best.height() >= pixels.height())
            break;
        if (!larger.isNull())
            best = larger;
    }
    return best.size() == pixels ? best : best.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void BoardView::draw_focus(QPainter& painter) const
{
    if (!focus_shown_)
        return;
    const double width = 2.0 * scale();
    const QRectF square = on_screen(square_rect(focus_square_));
    // A pen is centred on its line, so half its width is taken off each side to keep the frame
    // inside the square; repainting the square then removes it whole. At factor 1 black covers the
    // outer 2 pixels and white the next 2, so one of them stands out on light and dark pictures
    // alike.
    const QRectF outer = square.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setPen(QPen(Qt::black, width));
    painter.drawRect(outer);
    painter.setPen(QPen(Qt::white, width));
    painter.drawRect(outer.adjusted(width, width, -width, -width));
}

void BoardView::draw_refusal(QPainter& painter) const
{
    if (!refusal_shown(refused_))
        return;
    const double inset = 10.0 * scale();
    // At factor 1 the cross runs from 10 to 30 within the 40 of the square, and its round ends add
    // 2, so repainting that square erases all of it.
    const QRectF cross = QRectF(on_screen(square_rect(refused_))).adjusted(inset, inset, -inset, -inset);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xd0, 0x10, 0x10), 4.0 * scale(), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

void BoardView::move_refused(int square)
{
    // The timer starts anew for the next square, so a cross still showing on the previous one has
    // to be repainted away now.
    if (refused_ >= 0)
        update(on_screen(square_rect(refused_)));
    refused_ = square;
    refusal_timer_.start();
    update(on_screen(square_rect(square)));
    accessibility_->move_refused(square);
}

// A click is a left press and release on the same square; it takes the
// keyboard's square there too.
void BoardView::mousePressEvent(QMouseEvent* event)
{
    // Another button forgets an earlier left press. The point (-1, -1) lies in no square and no
    // preview slot, so a later release matches nothing.
    pressed_at_ = event->button() == Qt::LeftButton ? to_client(event->position()) : QPoint(-1, -1);
}

void BoardView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint released = to_client(event->position());
    const QPoint pressed = std::exchange(pressed_at_, QPoint(-1, -1));
    if (event->button() != Qt::LeftButton)
        return;
    // The released square is checked for a value first, since two empty results compare equal and
    // would otherwise pass as a click.
    if (const auto square = square_at(released); square && square_at(pressed) == square) {
        set_focus_square(*square);
        press(*square);
    } else if (const auto slot = preview_at(released); slot && preview_at(pressed) == slot) {
        emit preview_clicked(*slot);
    }
}

void BoardView::mouseMoveEvent(QMouseEvent* event)
{
    show_cursor_at(to_client(event->position()));
}

// The arrows move the keyboard's square, stopping at the edges; Space and
// Return do there what a click does; Escape takes back the selection.
void BoardView::keyPressEvent(QKeyEvent* event)
{
    if (const auto step = step_for_key(event->key()); step && event->modifiers() == Qt::NoModifier) {
        move_focus(*step);
    } else if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // The keypad's Enter carries the keypad modifier, which is therefore left out of the test.
        emit selection_dropped();
    } else if (is_press_key(event->key()) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        show_focus();
        press(focus_square_);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void BoardView::move_focus(board::Direction step)
{
    // Shown even when the edge stops the step, so that the first arrow key makes the frame visible
    // in any case.
    show_focus();
    if (const std::optional<int> next = board::neighbour(focus_square_, step))
        set_focus_square(*next);
}

void BoardView::set_focus_square(int square)
{
    if (square == focus_square_)
        return;
    // The exchange yields the old square for this repaint and stores the new one. Both are needed,
    // to erase the frame in one and draw it in the other.
    update(on_screen(square_rect(std::exchange(focus_square_, square))));
    update(on_screen(square_rect(square)));
    accessibility_->focus_moved();
}

// A press that sets a ball off tells the view's listeners what the move does
// once it has come to rest.
void BoardView::press(int square)
{
    // Compared with the state after the signal, so that a press during a running move does not
    // announce that move again. This relies on the listeners handling square_clicked before emit
    // returns.
    const bool moving_before = engine_ && engine_->shown().travelling();
    emit square_clicked(square);
    if (engine_ && !moving_before && engine_->shown().travelling())
        accessibility_->move_begun();
}

// Later, so that a modal window the press opens (the end of a game) does not
// hold up the answer to the assistive technology that pressed.
void BoardView::press_square_later(int square)
{
    // With this as context, Qt drops the call if the view is destroyed before it runs.
    QTimer::singleShot(0, this, [this, square] {
        set_focus_square(square);
        show_focus();
        press(square);
    });
}

void BoardView::focus_on_square(int square)
{
    set_focus_square(square);
    show_focus();
    // Focus comes last, so focusInEvent finds the keyboard's square already in its new place.
    setFocus(Qt::OtherFocusReason);
}

void BoardView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    accessibility_->focus_entered();
}

void BoardView::show_focus()
{
    if (std::exchange(focus_shown_, true))
        return;
    update(on_screen(square_rect(focus_square_)));
}

void BoardView::set_standard_cursor(bool on)
{
    standard_cursor_ = on;
    if (on) {
        // Kept in step with the widget's cursor. Once the setting is off again, the next call of
        // show_cursor_at sees a difference and sets the hand.
        cursor_shown_.reset();
        unsetCursor();
    }
}

void BoardView::controls_changed()
{
    // The pointer may be at rest while the game changes the cursor under it, so the last known
    // point is used again.
    show_cursor_at(pointer_);
    accessibility_->game_changed();
}

// The board's squares show the hand the engine gives them; the rest of the
// client area keeps the arrow.
void BoardView::show_cursor_at(QPoint point)
{
    // Remembered even when the cursor is not touched, so that controls_changed later works from
    // the current point.
    pointer_ = point;
    if (standard_cursor_ || !engine_)
        return;
    const std::optional<int> square = square_at(point);
    const std::optional<Cursor> hand = square ? std::optional(engine_->cursor(*square)) : std::nullopt;
    if (hand == cursor_shown_)
        return;
    cursor_shown_ = hand;
    if (!hand)
        unsetCursor();
    else
        setCursor(media::cursor(*hand));
}
