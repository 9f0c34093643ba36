#include "dialogs/HighscoresDialog.h"
#include "protocol/CoreText.h"

#include "engine/GameReplay.h"
#include "platform/DialogLayout.h"
#include "platform/UiFont.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextOption>
#include <QToolTip>
#include <algorithm>

namespace {

QFont heading_font()
{
    QFont font = platform::ui_font();
    font.setPixelSize(19);
    return font;
}

// As wide as its text in the heading font.
QLabel* heading(const QString& text, QWidget* parent, QPoint at)
{
    auto* label = new QLabel(text, parent);
    label->setFont(heading_font());
    label->setGeometry(QRect(at, QSize(label->sizeHint().width(), 24)));
    return label;
}

QFont table_font()
{
    QFont font(QStringLiteral("Liberation Serif"));
    font.setStyleHint(QFont::Serif);
    font.setPixelSize(15);
    return font;
}

// The dialogs' own font, without kerning: every digit takes the same width,
// so the digits of scores one below the other line up ("11" is kerned closer
// than "10").
QFont tabular_font()
{
    QFont font = platform::ui_font();
    font.setKerning(false);
    return font;
}

// Read-only, but the arrow keys move its cursor from row to row as a click
// does, and Tab goes on to the next control.
QPlainTextEdit* memo(QWidget* parent, const char* name, const QRect& place)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(place);
    memo->setReadOnly(true);
    memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    memo->setTabChangesFocus(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(table_font());
    return memo;
}

// The line of the pane's cursor, across the whole pane: in the selection's
// colours in the pane Watch plays from, faintly in the other.
void mark_current_row(QPlainTextEdit& pane, bool on_a_row, bool chosen)
{
    if (!on_a_row) {
        pane.setExtraSelections({});
        return;
    }
    QTextEdit::ExtraSelection row;
    QColor background = pane.palette().color(QPalette::Active, QPalette::Highlight);
    if (chosen)
        row.format.setForeground(pane.palette().color(QPalette::Active, QPalette::HighlightedText));
    else
        background.setAlphaF(0.25F);
    row.format.setBackground(background);
    row.format.setProperty(QTextFormat::FullWidthSelection, true);
    row.cursor = pane.textCursor();
    row.cursor.clearSelection();
    pane.setExtraSelections({row});
}

// A pane's text anew, in the pane's own font: a text set while the cursor
// stood in bold would take the bold on.
void set_text(QPlainTextEdit& pane, const QString& text)
{
    pane.setCurrentCharFormat(QTextCharFormat());
    pane.setPlainText(text);
}

void embolden(const QTextBlock& block)
{
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
}

// The cells of the website pane's lines, the headings' first: rank, points,
// name, country and the verified mark; a row nobody holds has its rank alone.
using WebsiteCells = QList<QStringList>;

// Where the website pane's columns lie. A long name takes the room it needs
// only as far as the country keeps its own, and a long country only its
// share: what does not fit is elided in its column, and never pushes the
// next column out of view.
struct WebsiteColumns {
    qreal points_end;
    qreal name_start;
    qreal name_width;
    qreal country_start;
    qreal country_width;
};

constexpr qreal kCountryShare = 0.4;  // of the room after the points, when the names need the rest

WebsiteColumns website_columns(const WebsiteCells& lines, const QFontMetricsF& metrics,
                               const QFontMetricsF& heading_metrics, qreal room)
{
    qreal widest_points = metrics.horizontalAdvance(QStringLiteral("0000"));
    qreal widest_name = 0;
    qreal widest_country = 0;
    for (qsizetype k = 0; k < lines.size(); ++k) {
        const QFontMetricsF& font = k == 0 ? heading_metrics : metrics;
        const QStringList& cells = lines[k];
        widest_points = std::max(widest_points, font.horizontalAdvance(cells.value(1)));
        widest_name = std::max(widest_name, font.horizontalAdvance(cells.value(2)));
        widest_country = std::max(widest_country, font.horizontalAdvance(cells.value(3) + cells.value(4)));
    }
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("   "));
    WebsiteColumns columns{};
    columns.points_end = metrics.horizontalAdvance(QStringLiteral("9.")) + gap + widest_points;
    columns.name_start = columns.points_end + gap;
    const qreal rest = room - columns.name_start;
    const qreal country_heading = heading_metrics.horizontalAdvance(lines.value(0).value(3));
    const qreal country_room = std::min(widest_country, std::max(country_heading, rest * kCountryShare));
    columns.name_width = std::max<qreal>(0, std::min(widest_name, rest - gap - country_room));
    columns.country_start = columns.name_start + columns.name_width + gap;
    columns.country_width = room - columns.country_start;
    return columns;
}

QFrame* panel(QWidget* parent, const QRect& place)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(place);
    return frame;
}

}  // namespace

HighscoresDialog::HighscoresDialog(QWidget* parent, PlayerNameDialog& contact_dialog, RegularMode regular_mode)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), contact_dialog_(contact_dialog),
      regular_mode_(std::move(regular_mode)),
      exchange_(std::make_unique<WebsiteExchange>(
          static_cast<ExchangeView&>(*this), regular_mode_,
          [](const GameRecord& record) { return core_text::to_qt(GameReplay::check(record)); }))
{
    setObjectName(QStringLiteral("HighscoresDialog"));
    setFont(platform::ui_font());
    setFixedSize(631, 345);
    build_panes();
    show_local_tables();
}

HighscoresDialog::~HighscoresDialog() = default;

void HighscoresDialog::build_panes()
{
    heading(tr("Local Highscores:"), this, {8, 16});
    heading(tr("Internet Highscores:"), this, {320, 16});

    QFrame* local = panel(this, {8, 56, 297, 217});
    local_pane_ = memo(local, "localPane", {8, 8, 281, 201});
    local_pane_->setFont(tabular_font());
    QFrame* website = panel(this, {312, 56, 313, 217});
    website_pane_ = memo(website, "websitePane", {8, 8, 297, 201});

    auto* ok_button = new QPushButton(tr("OK"), this);
    ok_button->setObjectName(QStringLiteral("okButton"));
    ok_button->setGeometry(88, 288, 137, 33);
    ok_button->setDefault(true);
    connect(ok_button, &QPushButton::clicked, this, [this] { done(1); });
    watch_button_ = new QPushButton(tr("Watch"), this);
    watch_button_->setObjectName(QStringLiteral("watchButton"));
    watch_button_->setGeometry(232, 288, 73, 33);
    watch_button_->setAutoDefault(false);
    watch_button_->setToolTip(tr("Watch the game of the entry the cursor is on, or of a verified website row"));
    connect(watch_button_, &QPushButton::clicked, this, &HighscoresDialog::watch_entry);
    connect(local_pane_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        website_cursor_ = false;
        show_watch_state();
    });
    // The texts the window puts into the website pane move its cursor too,
    // with its signals blocked (show_website_text). A click into a pane
    // chooses it even where its cursor was already.
    local_pane_->installEventFilter(this);
    website_pane_->installEventFilter(this);
    website_pane_->viewport()->installEventFilter(this);  // the whole name and country of a row
    connect(website_pane_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        website_cursor_ = true;
        show_watch_state();
    });
    website_button_ = new QPushButton(tr("Display the Website Highscores"), this);
    website_button_->setObjectName(QStringLiteral("websiteButton"));
    website_button_->setGeometry(368, 288, 209, 33);
    website_button_->setAutoDefault(false);
    connect(website_button_, &QPushButton::clicked, this, &HighscoresDialog::fetch_or_post);
    show_invitation();
}

void HighscoresDialog::show_invitation()
{
    show_website_text(tr("You can load the highscores from the official\n"
                         "Orbeline Website into this window simply by\n"
                         "pressing the button below. "));
}

// The website pane's messages keep the pane's own font; the table takes the
// dialogs' font (show_page).
void HighscoresDialog::show_website_text(const QString& text)
{
    website_pane_->setFont(table_font());
    put_website_text(text);
}

void HighscoresDialog::put_website_text(const QString& text)
{
    {
        const QSignalBlocker quiet(website_pane_);
        set_text(*website_pane_, text);
    }
    show_watch_state();
}

void HighscoresDialog::show_tables(const local_table::Tables& tables, const KeptGames& games, int new_rank)
{
    tables_ = tables;
    games_ = games;
    exchange_->set_local_entries(tables, games);
    new_rank_ = new_rank;
    entry_to_watch_.reset();
    website_replay_to_watch_.reset();
    website_cursor_ = false;
    show_local_tables();
    exec();
}

// The line the cursor is on names an entry: the selected mode's nine lines
// first, the other mode's nine further down.
std::optional<HighscoresDialog::LocalEntry> HighscoresDialog::entry_at_cursor() const
{
    const int line = local_pane_->textCursor().blockNumber();
    if (line >= 0 && line < local_table::kEntries)
        return LocalEntry{true, line + 1};
    const int other = line - local_table::kOtherTableFirst;
    if (other >= 0 && other < local_table::kEntries)
        return LocalEntry{false, other + 1};
    return std::nullopt;
}

bool HighscoresDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && (watched == local_pane_ || watched == website_pane_)) {
        website_cursor_ = watched == website_pane_;
        show_watch_state();
    }
    if (event->type() == QEvent::ToolTip && watched == website_pane_->viewport()) {
        show_row_tooltip(*static_cast<QHelpEvent*>(event));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The row of the website's table the website pane's cursor is on.
std::optional<int> HighscoresDialog::website_row_at_cursor() const
{
    return website_row_of_line(website_pane_->textCursor().blockNumber());
}

// The table's headings take the pane's first line; each row a line below.
std::optional<int> HighscoresDialog::website_row_of_line(int line) const
{
    const int row = line - 1;
    const std::optional<WebsiteTable>& page = exchange_->page();
    if (!page || row < 0 || row >= static_cast<int>(page->rows().size()))
        return std::nullopt;
    return row;
}

// A row's name and country as the website has them, however narrow their
// columns; shown as plain text, whatever markup a name holds.
void HighscoresDialog::show_row_tooltip(const QHelpEvent& help)
{
    const QTextCursor at = website_pane_->cursorForPosition(help.pos());
    const QRect line = website_pane_->cursorRect(at);
    const std::optional<int> row = website_row_of_line(at.blockNumber());
    if (!row || !exchange_->page()->is_held(*row) || help.pos().y() < line.top() || help.pos().y() > line.bottom()) {
        QToolTip::hideText();
        return;
    }
    const protocol::ScoreEntry& entry = exchange_->page()->rows()[static_cast<std::size_t>(*row)];
    const QString text
        = local_table::single_line(entry.name) + QLatin1Char('\n') + local_table::single_line(entry.country);
    QToolTip::showText(help.globalPos(), Qt::convertFromPlainText(text.trimmed(), Qt::WhiteSpaceNoWrap),
                       website_pane_->viewport());
}

// Watch is offered for an entry whose game is kept, and for a website row
// the website verified, on the pane whose cursor the player moved last.
void HighscoresDialog::show_watch_state()
{
    show_current_rows();
    if (website_cursor_) {
        const std::optional<int> row = website_row_at_cursor();
        watch_button_->setEnabled(row && exchange_->page()->is_verified(*row));
        return;
    }
    const std::optional<LocalEntry> entry = entry_at_cursor();
    const KeptGames::PerEntry& kept = entry && entry->selected_table ? games_.selected_replay : games_.other_replay;
    watch_button_->setEnabled(entry && kept[static_cast<std::size_t>(entry->rank - 1)]);
}

void HighscoresDialog::watch_entry()
{
    if (website_cursor_) {
        if (const std::optional<int> row = website_row_at_cursor(); row && exchange_->page()->is_verified(*row))
            watch_website_row(*row);
        return;
    }
    entry_to_watch_ = entry_at_cursor();
    if (entry_to_watch_)
        done(1);
}

void HighscoresDialog::show_current_rows()
{
    mark_current_row(*local_pane_, entry_at_cursor().has_value(), !website_cursor_);
    mark_current_row(*website_pane_, website_row_at_cursor().has_value(), website_cursor_);
}

void HighscoresDialog::show_local_tables()
{
    align_local_columns();
    set_text(*local_pane_, tables_.shown_lines().join(QLatin1Char('\n')));
    mark_new_entry();
    show_watch_state();
}

// The entry just made stands in bold with a word after it, and the cursor
// starts on it, so Watch plays it.
void HighscoresDialog::mark_new_entry()
{
    if (new_rank_ < 1 || new_rank_ > local_table::kEntries)
        return;
    const QTextBlock block = local_pane_->document()->findBlockByNumber(new_rank_ - 1);
    QTextCursor end(block);
    end.movePosition(QTextCursor::EndOfBlock);
    end.insertText(QStringLiteral("  ") + tr("(new)"));
    embolden(block);
    local_pane_->setTextCursor(QTextCursor(block));
}

// The scores of both tables end at one tab stop, as wide as the widest of
// them, and the names start at the next.
void HighscoresDialog::align_local_columns()
{
    const QFontMetricsF metrics(local_pane_->font());
    qreal widest_score = metrics.horizontalAdvance(QStringLiteral("0000"));
    for (const local_table::Table* table : {&tables_.selected, &tables_.other})
        for (const local_table::Entry& entry : *table)
            widest_score = std::max(widest_score, metrics.horizontalAdvance(QString::number(entry.score)));
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("   "));
    const qreal score_end = metrics.horizontalAdvance(QStringLiteral("9.")) + gap + widest_score;
    QTextOption option = local_pane_->document()->defaultTextOption();
    option.setTabs(
        {QTextOption::Tab(score_end, QTextOption::RightTab), QTextOption::Tab(score_end + gap, QTextOption::LeftTab)});
    local_pane_->document()->setDefaultTextOption(option);
}

// The headings, then one line per row: the points end at a tab stop, the
// names and the countries start at the next two, as in the local pane, and
// each name and country is elided to its column. Each row is a line of its
// own, so the line under the cursor gives the row (website_row_of_line).
QStringList HighscoresDialog::website_lines()
{
    // A mark, not a word: it follows the country within the pane's width.
    const QString verified = QStringLiteral(" \u2713");
    WebsiteCells cells{{QString(), tr("Points"), tr("Name"), tr("Country"), QString()}};
    const WebsiteTable& page = *exchange_->page();
    const QStringList shown = page.shown_lines();
    for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
        cells << shown[row].split(QLatin1Char('\t'));
        if (cells.last().size() == 4)
            cells.last() << (page.is_verified(row) ? verified : QString());
    }

    const QFontMetricsF metrics(website_pane_->font());
    QFont bold = website_pane_->font();
    bold.setBold(true);
    const QFontMetricsF heading_metrics(bold);
    const qreal room = website_pane_->contentsRect().width() - 2 * website_pane_->document()->documentMargin() - 1;
    const WebsiteColumns columns = website_columns(cells, metrics, heading_metrics, room);
    QTextOption option = website_pane_->document()->defaultTextOption();
    option.setTabs({QTextOption::Tab(columns.points_end, QTextOption::RightTab),
                    QTextOption::Tab(columns.name_start, QTextOption::LeftTab),
                    QTextOption::Tab(columns.country_start, QTextOption::LeftTab)});
    website_pane_->document()->setDefaultTextOption(option);

    QStringList lines;
    for (qsizetype k = 0; k < cells.size(); ++k) {
        QStringList line = cells[k];
        if (line.size() == 5) {
            const QFontMetricsF& font = k == 0 ? heading_metrics : metrics;
            const QString mark = line.takeLast();
            line[2] = font.elidedText(line[2], Qt::ElideRight, columns.name_width);
            line[3]
                = font.elidedText(line[3], Qt::ElideRight, columns.country_width - font.horizontalAdvance(mark)) + mark;
        }
        lines << line.join(QLatin1Char('\t'));
    }
    return lines;
}

void HighscoresDialog::cancel_exchange()
{
    exchange_->cancel();
}

void HighscoresDialog::done(int result)
{
    cancel_exchange();
    QDialog::done(result);
}

void HighscoresDialog::forget_page()
{
    const bool shown = exchange_->page().has_value();
    exchange_->forget_page();
    if (shown)
        show_website_text(QString());
    website_button_->setText(fetch_caption());
    website_button_->setEnabled(true);
}

// The journal is read before the stored page is compared again, so an entry
// that was posted is never offered a second time.
void HighscoresDialog::showEvent(QShowEvent* event)
{
    platform::place_on_screen(this, parentWidget()->pos() + QPoint(-10, 0));
    setWindowTitle(regular_mode_() ? tr("Regular Game Mode Highscores") : tr("Difficult Game mode highscores"));
    exchange_->compare_again();
    if (exchange_->page()) {
        show_page();
    } else {
        website_button_->setText(fetch_caption());
        website_button_->setEnabled(true);
    }
    QDialog::showEvent(event);
}

void HighscoresDialog::fetch_or_post()
{
    if (exchange_->page())
        post_highscores();
    else
        exchange_->fetch();
}

// The website's rows as received, and the entries left out of the offer
// below them.
void HighscoresDialog::show_page()
{
    website_button_->setText(tr("Post My Highscores To The Homepage!"));
    website_pane_->setFont(tabular_font());
    const QStringList lines = website_lines() + left_out_notes();
    {
        const QSignalBlocker quiet(website_pane_);
        set_text(*website_pane_, lines.join(QLatin1Char('\n')));
        embolden(website_pane_->document()->firstBlock());
        website_pane_->setTextCursor(QTextCursor(website_pane_->document()->findBlockByNumber(1)));
    }
    show_watch_state();
    website_button_->setEnabled(!exchange_->offer().empty());
}

// One line for each entry that would enter the website's table but is not
// offered, because a move of its game was taken back or the game was
// changed beyond its moves.
QStringList HighscoresDialog::left_out_notes() const
{
    QStringList notes;
    for (const WebsiteExchange::LeftOut& entry : exchange_->left_out())
        notes << (entry.why == WebsiteExchange::LeftOut::Why::MoveTakenBack
                      ? tr("Not offered: %1 points, a move was taken back")
                      : tr("Not offered: %1 points, the game cannot be replayed"))
                     .arg(entry.points);
    return notes;
}

QString HighscoresDialog::fetch_caption()
{
    return tr("Display The Website Highscores!");
}
