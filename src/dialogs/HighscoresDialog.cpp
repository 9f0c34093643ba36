#include "dialogs/HighscoresDialog.h"

#include "platform/DataFolder.h"
#include "platform/DialogLayout.h"
#include "platform/HttpClient.h"
#include "platform/SmtpClient.h"
#include "platform/UiFont.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextOption>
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

QPlainTextEdit* memo(QWidget* parent, const char* name, const QRect& place)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QLatin1String(name));
    memo->setGeometry(place);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(table_font());
    return memo;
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
      regular_mode_(std::move(regular_mode)), journal_(posted_file()), http_(std::make_unique<platform::HttpClient>()),
      smtp_(std::make_unique<platform::SmtpClient>())
{
    setObjectName(QStringLiteral("HighscoresDialog"));
    setFont(platform::ui_font());
    setFixedSize(631, 345);
    build_panes();
    offer_.positions.fill(-1);
    smtp_->on_display = [this](const QString& line) { log_.add(line); };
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

void HighscoresDialog::set_time_limit(std::chrono::milliseconds limit)
{
    http_->set_time_limit(limit);
    smtp_->time_out = limit;
}

QString HighscoresDialog::posted_file()
{
    return platform::data_file(QStringLiteral("posted.txt"));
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
        website_pane_->setPlainText(text);
    }
    show_watch_state();
}

void HighscoresDialog::show_tables(const local_table::Tables& tables, const KeptGames& games)
{
    tables_ = tables;
    games_ = games;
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
    return QDialog::eventFilter(watched, event);
}

// The row of the website's table the website pane's cursor is on.
std::optional<int> HighscoresDialog::website_row_at_cursor() const
{
    const int line = website_pane_->textCursor().blockNumber();
    if (!page_ || line < 0 || line >= static_cast<int>(page_->rows().size()))
        return std::nullopt;
    return line;
}

// Watch is offered for an entry whose game is kept, and for a website row
// the website verified, on the pane whose cursor the player moved last.
void HighscoresDialog::show_watch_state()
{
    if (website_cursor_) {
        const std::optional<int> row = website_row_at_cursor();
        watch_button_->setEnabled(row && page_->is_verified(*row));
        return;
    }
    const std::optional<LocalEntry> entry = entry_at_cursor();
    const KeptGames::PerEntry& kept = entry && entry->selected_table ? games_.selected_replay : games_.other_replay;
    watch_button_->setEnabled(entry && kept[static_cast<std::size_t>(entry->rank - 1)]);
}

void HighscoresDialog::watch_entry()
{
    if (website_cursor_) {
        if (const std::optional<int> row = website_row_at_cursor(); row && page_->is_verified(*row))
            watch_website_row(*row);
        return;
    }
    entry_to_watch_ = entry_at_cursor();
    if (entry_to_watch_)
        done(1);
}

void HighscoresDialog::show_local_tables()
{
    align_local_columns();
    local_pane_->setPlainText(tables_.shown_lines().join(QLatin1Char('\n')));
    show_watch_state();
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

// As the local pane: the points end at a tab stop as wide as the widest of
// them, the names start at the next, and the countries one gap after the
// widest name. Each row is a line of its own, so the line under the cursor
// is the row's index (website_row_at_cursor).
void HighscoresDialog::align_website_columns(const QStringList& lines)
{
    const QFontMetricsF metrics(website_pane_->font());
    qreal widest_points = metrics.horizontalAdvance(QStringLiteral("0000"));
    qreal widest_name = 0;
    for (const QString& line : lines) {
        const QStringList columns = line.split(QLatin1Char('\t'));
        widest_points = std::max(widest_points, metrics.horizontalAdvance(columns.value(1)));
        widest_name = std::max(widest_name, metrics.horizontalAdvance(columns.value(2)));
    }
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("   "));
    const qreal points_end = metrics.horizontalAdvance(QStringLiteral("9.")) + gap + widest_points;
    const qreal name_start = points_end + gap;
    QTextOption option = website_pane_->document()->defaultTextOption();
    option.setTabs({QTextOption::Tab(points_end, QTextOption::RightTab),
                    QTextOption::Tab(name_start, QTextOption::LeftTab),
                    QTextOption::Tab(name_start + widest_name + gap, QTextOption::LeftTab)});
    website_pane_->document()->setDefaultTextOption(option);
}

void HighscoresDialog::cancel_exchange()
{
    cancelled_ = true;
    http_->cancel();
    smtp_->cancel();
}

void HighscoresDialog::done(int result)
{
    cancel_exchange();
    QDialog::done(result);
}

void HighscoresDialog::forget_page()
{
    cancel_exchange();
    if (page_)
        show_website_text(QString());
    page_.reset();
    offer_ = {};
    offer_.positions.fill(-1);
    website_button_->setText(fetch_caption());
    website_button_->setEnabled(true);
}

// The journal is read before the stored page is compared again, so an entry
// that was posted is never offered a second time.
void HighscoresDialog::showEvent(QShowEvent* event)
{
    platform::place_on_screen(this, parentWidget()->pos() + QPoint(-10, 0));
    setWindowTitle(regular_mode_() ? tr("Regular Game Mode Highscores") : tr("Difficult Game mode highscores"));
    journal_.reload();
    if (page_) {
        show_page();
    } else {
        website_button_->setText(fetch_caption());
        website_button_->setEnabled(true);
    }
    QDialog::showEvent(event);
}

void HighscoresDialog::fetch_or_post()
{
    if (page_)
        post_highscores();
    else
        retrieve_page();
}

// The website's rows as received, and the local entries of the selected
// mode that would enter them offered for posting.
void HighscoresDialog::show_page()
{
    website_button_->setText(tr("Post My Highscores To The Homepage!"));
    // A mark, not a word: it follows the country within the pane's width.
    const QStringList lines = page_->shown_lines(QStringLiteral("\u2713"));
    website_pane_->setFont(tabular_font());
    align_website_columns(lines);
    put_website_text(lines.join(QLatin1Char('\n')));
    offer_ = page_->offer(lines_to_offer(), journal_.keys());
    journal_.add_offered(offer_.keys);
    website_button_->setEnabled(!offer_.empty());
}

// The selected mode's lines, but none of an entry whose game had a move
// taken back: such an entry counts as no entry at all.
QStringList HighscoresDialog::lines_to_offer() const
{
    QStringList lines = tables_.lines().mid(0, local_table::kEntries);
    for (int rank = 0; rank < local_table::kEntries; ++rank)
        if (const std::optional<HallOfFameReplays::KeptReplay> game = selected_game(rank); game && game->taken_back)
            lines[rank].clear();
    return lines;
}

// The game kept with the selected table's entry at that index (0-8), read now.
std::optional<HallOfFameReplays::KeptReplay> HighscoresDialog::selected_game(int index) const
{
    if (!games_.selected_replay[static_cast<std::size_t>(index)] || !games_.selected_game)
        return std::nullopt;
    return games_.selected_game(index + 1);
}

// A page without the table's layout is not kept: the next click fetches again.
void HighscoresDialog::discard_page()
{
    page_.reset();
    show_website_text(tr("The website's highscore page could not be read:\n"
                         "it does not hold the whole highscore table,\n"
                         "please try again later."));
    log_.add(QStringLiteral("Page discarded: no complete highscore table in it"));
    website_button_->setText(fetch_caption());
    website_button_->setEnabled(true);
}

QString HighscoresDialog::fetch_caption()
{
    return tr("Display The Website Highscores!");
}
