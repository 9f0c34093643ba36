#include "dialogs/HighscoresDialog.h"

#include "dialogs/HighscoresOwner.h"
#include "engine/Game.h"
#include "platform/DialogLayout.h"
#include "platform/HttpClient.h"
#include "platform/SmtpClient.h"
#include "platform/UiFont.h"
#include "scores/LocalTable.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>

namespace {
const QString kMarker = QStringLiteral("<!-- first row -->");
const QString kFetchCaption = QStringLiteral("Display The Website Highscores!");
const QString kPostCaption = QStringLiteral("Post My Highscores To The Homepage!");
constexpr int kRowSpacing = 3;
// The exchange log keeps this many of its last lines, whatever a server sends.
constexpr int kLogLines = 300;

QFont heading_font()
{
    QFont font = platform::uiFont();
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
    QFont font = platform::uiFont();
    font.setKerning(false);
    return font;
}

QPlainTextEdit* memo(QWidget* parent, const QRect& place)
{
    auto* memo = new QPlainTextEdit(parent);
    memo->setGeometry(place);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(table_font());
    return memo;
}

QPlainTextEdit* hidden_memo(QWidget* parent, const QRect& place)
{
    QPlainTextEdit* hidden = memo(parent, place);
    hidden->setFocusPolicy(Qt::NoFocus);
    return hidden;
}

QFrame* panel(QWidget* parent, const QRect& place)
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setGeometry(place);
    return frame;
}

}  // namespace

HighscoresDialog::HighscoresDialog(QWidget* parent, HighscoresOwner& owner)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), owner_(owner)
{
    setObjectName(QStringLiteral("Highscores"));
    setFont(platform::uiFont());
    setFixedSize(631, 345);
    build_panes();
    create_http_client();
    create_smtp_client();
    post_positions.fill(-1);
    set_local_tables(LocalTable::Tables{});
    owner_.load_highscores(*this);
}

HighscoresDialog::~HighscoresDialog() = default;

void HighscoresDialog::build_panes()
{
    Label1 = heading(QStringLiteral("Local Highscores:"), this, {8, 16});
    Label2 = heading(QStringLiteral("Internet Highscores:"), this, {320, 16});

    Panel1 = panel(this, {8, 56, 297, 217});
    Memo1 = memo(Panel1, {8, 8, 281, 201});
    Memo1->setFont(tabular_font());
    Panel2 = panel(this, {312, 56, 313, 217});
    Display = memo(Panel2, {8, 8, 297, 201});
    show_invitation();

    okbtn = new QPushButton(QStringLiteral("OK"), this);
    okbtn->setGeometry(88, 288, 137, 33);
    okbtn->setDefault(true);
    connect(okbtn, &QPushButton::clicked, this, &HighscoresDialog::okbtnClick);
    post_button = new QPushButton(QStringLiteral("Display the Website Highscores"), this);
    post_button->setGeometry(368, 288, 209, 33);
    post_button->setAutoDefault(false);
    connect(post_button, &QPushButton::clicked, this, &HighscoresDialog::retrieve_and_post);

    // The exchange log and the received page live below the visible area,
    // where nothing the player types may reach them.
    DisplayMemo = hidden_memo(this, {16, 352, 185, 89});
    DisplayMemo->setMaximumBlockCount(kLogLines);
    source_display = hidden_memo(this, {408, 352, 185, 89});
}

void HighscoresDialog::show_invitation()
{
    Display->setPlainText(QStringLiteral("You can load the highscores from the official\n"
                                         "Orbeline Website into this window simply by\n"
                                         "pressing the button below. "));
}

const LocalTable::Tables& HighscoresDialog::local_tables() const
{
    return local_tables_;
}

void HighscoresDialog::set_local_tables(const LocalTable::Tables& tables)
{
    local_tables_ = tables;
    align_local_columns();
    Memo1->setPlainText(local_tables_.shown_lines().join(QLatin1Char('\n')));
}

// The scores of both tables end at one tab stop, as wide as the widest of
// them, and the names start at the next.
void HighscoresDialog::align_local_columns()
{
    const QFontMetricsF metrics(Memo1->font());
    qreal widest_score = metrics.horizontalAdvance(QStringLiteral("0000"));
    for (const LocalTable::Table* table : {&local_tables_.selected, &local_tables_.other})
        for (const LocalTable::Entry& entry : *table)
            widest_score = std::max(widest_score, metrics.horizontalAdvance(QString::number(entry.score)));
    const qreal gap = metrics.horizontalAdvance(QStringLiteral("   "));
    const qreal score_end = metrics.horizontalAdvance(QStringLiteral("9.")) + gap + widest_score;
    QTextOption option = Memo1->document()->defaultTextOption();
    option.setTabs(
        {QTextOption::Tab(score_end, QTextOption::RightTab), QTextOption::Tab(score_end + gap, QTextOption::LeftTab)});
    Memo1->document()->setDefaultTextOption(option);
}

QStringList HighscoresDialog::local_list() const
{
    return local_tables_.lines();
}

void HighscoresDialog::cancel_exchange()
{
    cancelled_ = true;
    HttpCli1->cancel();
    SmtpClient->cancel();
}

void HighscoresDialog::done(int result)
{
    cancel_exchange();
    QDialog::done(result);
}

void HighscoresDialog::forget_page()
{
    cancel_exchange();
    if (!page_lines.isEmpty())
        Display->clear();
    page_lines.clear();
}

void HighscoresDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// The journal is read before the stored page is compared again, so an entry
// that was posted is never offered a second time.
void HighscoresDialog::FormShow()
{
    platform::placeOnScreen(this, parentWidget()->pos() + QPoint(-10, 0));
    setWindowTitle(owner_.regular_mode() ? QStringLiteral("Regular Game Mode Highscores")
                                         : QStringLiteral("Difficult Game mode highscores"));
    load_posted_keys();
    if (page_lines.isEmpty()) {
        post_button->setText(kFetchCaption);
        post_button->setEnabled(true);
    } else {
        source_displayChange();
    }
}

QString HighscoresDialog::data_file(const QString& name)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(name);
}

// The keys that earlier parses added for entries offered but not posted go,
// so those are offered again, even when the journal cannot be read. No
// journal means nothing was ever posted.
void HighscoresDialog::load_posted_keys()
{
    for (const QString& key : std::as_const(offered_keys_))
        posted_keys.removeOne(key);
    offered_keys_.clear();
    QFile file(posted_file());
    if (!file.exists()) {
        posted_keys.clear();
        return;
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    posted_keys = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& key : posted_keys)
        key = key.trimmed();
}

void HighscoresDialog::okbtnClick()
{
    done(1);
}

// Reads the nine rows of the received page, shows them, and finds the local
// entries of the selected mode that would enter the website's table.
void HighscoresDialog::source_displayChange()
{
    post_button->setText(kPostCaption);
    post_button->setEnabled(false);
    local_entries.clear();
    website_entries.clear();
    local_lines = local_list();
    page_lines = source_display->toPlainText().split(QLatin1Char('\n'));

    const qsizetype marker = page_lines.indexOf(
        QRegularExpression(QRegularExpression::anchoredPattern(QRegularExpression::escape(kMarker)),
                           QRegularExpression::CaseInsensitiveOption));
    if (marker < 0 || marker + 2 + qsizetype{kRowSpacing} * 8 >= page_lines.size()) {
        discard_page();
        return;
    }
    for (int i = 0; i < LocalTable::kEntries; ++i) {
        bool ok = false;
        score entry = parse_website_row(page_lines[marker + 2 + qsizetype{kRowSpacing} * i], &ok);
        if (!ok) {
            discard_page();
            return;
        }
        website_entries.push_back(entry);
    }
    show_page_table();
    for (int l = 0; l < LocalTable::kEntries; ++l)
        local_entries.push_back(parse_local_line(local_lines.value(l)));
    keep_best_local_entries();
    post_positions.fill(-1);
    for (std::size_t k = 0; k < local_entries.size(); ++k)
        post_positions[k] = merge_local_entry(local_entries[k]);
    for (int position : post_positions)
        if (position >= 0)
            post_button->setEnabled(true);
}

// A page without the table's layout is not kept: the next click fetches again.
void HighscoresDialog::discard_page()
{
    page_lines.clear();
    website_entries.clear();
    Display->setPlainText(QStringLiteral("The website's highscore page could not be read:\n"
                                         "it does not hold the whole highscore table,\n"
                                         "please try again later."));
    DisplayMemo->appendPlainText(QStringLiteral("Page discarded: no complete highscore table in it"));
    post_button->setText(kFetchCaption);
    post_button->setEnabled(true);
}

void HighscoresDialog::show_page_table()
{
    QStringList rows;
    for (const score& entry : website_entries) {
        const QString start = QString::number(entry.points).leftJustified(10, QLatin1Char(' ')) + entry.name;
        rows << start.leftJustified(35, QLatin1Char(' ')) + entry.country;
    }
    Display->setPlainText(rows.join(QLatin1Char('\n')));
}

// Only each player's best local entry counts, and never a placeholder.
void HighscoresDialog::keep_best_local_entries()
{
    for (int k = static_cast<int>(local_entries.size()) - 1; k >= 0; --k) {
        bool repeated = false;
        for (int earlier = 0; earlier < k; ++earlier)
            repeated = repeated || local_entries[earlier].name == local_entries[k].name;
        if (repeated || is_placeholder(local_entries[k]))
            local_entries.erase(local_entries.begin() + k);
    }
}

// The website position the local entry would take, or -1 when it is on the
// website already, was posted before, or would not make the table.
int HighscoresDialog::merge_local_entry(const score& entry)
{
    for (const score& listed : website_entries)
        if (listed.name == entry.name && listed.points >= entry.points)
            return -1;
    const QString key = key_of(entry);
    if (posted_keys.contains(key, Qt::CaseInsensitive))
        return -1;
    for (int p = 0; p < static_cast<int>(website_entries.size()); ++p) {
        if (website_entries[p].points < entry.points) {
            posted_keys << key;
            offered_keys_ << key;
            website_entries.insert(website_entries.begin() + p, score{entry.name, QString(), entry.points});
            website_entries.erase(website_entries.begin() + LocalTable::kEntries);
            return p;
        }
    }
    return -1;
}
