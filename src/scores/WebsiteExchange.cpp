#include "scores/WebsiteExchange.h"

#include "protocol/CoreText.h"

#include "engine/ReplayFile.h"
#include "platform/DataFolder.h"
#include "platform/Deployment.h"
#include "platform/FileReplacement.h"
#include "platform/HttpClient.h"
#include "platform/ProgramVersion.h"
#include "protocol/HighscorePageFormat.h"
#include "protocol/PostingMailFormat.h"
#include "scores/ExchangeView.h"
#include "scores/PostingMail.h"

#include <QBuffer>
#include <QStringDecoder>
#include <array>

namespace {
using platform::HttpClient;
using Failure = platform::SmtpClient::Failure;

QUrl page_url(const QString& name)
{
    QString site = deployment::highscore_site();
    if (!site.contains(QLatin1String("://")))
        site.prepend(QStringLiteral("http://"));
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return QUrl(site + name);
}

// Pages are read as UTF-8 when they are valid UTF-8, else as Latin-1.
QString page_text(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    return utf8.hasError() ? QString::fromLatin1(bytes) : text;
}

// "host" or "host:port".
std::pair<QString, quint16> relay_address()
{
    const QString relay = deployment::smtp_relay_host();
    const qsizetype colon = relay.lastIndexOf(QLatin1Char(':'));
    bool number = false;
    const uint port = colon < 0 ? 0 : relay.mid(colon + 1).toUInt(&number);
    if (number && port > 0 && port < 65536)
        return {relay.left(colon), static_cast<quint16>(port)};
    return {relay, 25};
}

// Each replay that goes with its entry, named after the entry's line.
std::vector<platform::SmtpClient::Attachment> attachments_of(const PostingMail& mail)
{
    std::vector<platform::SmtpClient::Attachment> files;
    for (std::size_t k = 0; k < mail.replays.size(); ++k)
        if (!mail.replays[k].isEmpty())
            files.push_back({protocol::posting::replay_content_type(),
                             protocol::posting::replay_file_name(static_cast<int>(k)), mail.replays[k]});
    return files;
}

// Why a replay was refused, for the exchange log.
QString refusal_line(const WebsiteExchange::RowReplay& replay)
{
    using End = WebsiteExchange::RowReplay::End;
    switch (replay.end) {
    case End::OtherMode: return QStringLiteral("it is a game of the other mode");
    case End::OtherPoints:
        return QStringLiteral("it ends with %1 points, the row has %2")
            .arg(replay.replay_points)
            .arg(replay.row_points);
    default: return replay.problem;
    }
}
}  // namespace

WebsiteExchange::WebsiteExchange(ExchangeView& view, RegularMode regular_mode, ReplayCheck check,
                                 const QString& journal_file)
    : view_(view), regular_mode_(std::move(regular_mode)), check_(std::move(check)), journal_(journal_file),
      http_(std::make_unique<HttpClient>()), smtp_(std::make_unique<platform::SmtpClient>())
{
    offer_.positions.fill(-1);
    smtp_->on_display = [this](const QString& line) { log_.add(line); };
}

WebsiteExchange::~WebsiteExchange() = default;

QString WebsiteExchange::posted_file()
{
    return platform::data_file(QStringLiteral("posted.txt"));
}

void WebsiteExchange::set_time_limit(std::chrono::milliseconds limit)
{
    http_->set_time_limit(limit);
    smtp_->time_out = limit;
}

GameMode WebsiteExchange::mode() const
{
    return regular_mode_() ? GameMode::Regular : GameMode::Difficult;
}

void WebsiteExchange::set_local_entries(const local_table::Tables& tables, const KeptGames& games)
{
    tables_ = tables;
    games_ = games;
}

void WebsiteExchange::compare_again()
{
    journal_.reload();
    if (page_)
        compare();
}

void WebsiteExchange::fetch()
{
    log_.clear();
    fetch_page();
}

void WebsiteExchange::fetch_page()
{
    view_.fetch_begun();
    cancelled_ = false;
    const QString name = protocol::page::file_name(mode());
    std::unique_ptr<QBuffer> document;
    http_->on_doc_begin = [this, &document] {
        document = std::make_unique<QBuffer>();
        document->open(QIODevice::WriteOnly);
        http_->set_body_stream(document.get());
    };
    http_->on_doc_end = [this, &document] {
        http_->set_body_stream(nullptr);
        if (document)
            document->close();
    };
    http_->on_request_done = [this] {
        log_.add(QStringLiteral("RequestDone Error = %1").arg(static_cast<quint16>(http_->request_error())));
    };
    http_->set_body_stream(nullptr);
    http_->set_url(page_url(name));
    http_->set_size_limit(HttpClient::kDefaultSizeLimit);
    const bool received = http_->get();
    http_->on_doc_begin = nullptr;
    http_->on_doc_end = nullptr;
    http_->set_body_stream(nullptr);
    if (cancelled_ || http_->request_error() == HttpClient::Cancelled) {
        view_.fetch_ended(FetchEnd::Cancelled);
        return;
    }
    if (!received || !document) {
        log_failed_get();
        view_.fetch_ended(FetchEnd::Failed);
        return;
    }
    log_reply();
    const QByteArray bytes = document->data();
    page_ = WebsiteTable::read(page_text(bytes));
    // After a redirect the page's links lead from where it was found.
    page_url_ = http_->final_url();
    if (page_) {
        compare();
        view_.fetch_ended(FetchEnd::Received);
    } else {
        drop_page();
        log_.add(QStringLiteral("Page discarded: no complete highscore table in it"));
        view_.fetch_ended(FetchEnd::Discarded);
    }
    store_page(name, bytes);
}

void WebsiteExchange::log_failed_get()
{
    log_.add(QStringLiteral("GET Failed !"));
    log_.add(QStringLiteral("StatusCode   = %1").arg(http_->status_code()));
    log_.add(QStringLiteral("ReasonPhrase = ") + http_->reason_phrase());
}

void WebsiteExchange::log_reply()
{
    log_.add(QStringLiteral("StatusCode = %1").arg(http_->status_code()));
    for (const QString& header : http_->received_header_lines())
        log_.add(QStringLiteral("hdr>") + header);
}

// The copy in the data folder comes whole or not at all.
void WebsiteExchange::store_page(const QString& name, const QByteArray& bytes)
{
    const QString file = platform::data_file(name);
    const QString failure = platform::replace_file(file, bytes);
    if (failure.isEmpty())
        return;
    log_.add(QStringLiteral("Page not stored in %1: %2").arg(file, failure));
    view_.page_not_stored();
}

// The selected mode's entries, but none of an entry whose game had a move
// taken back or cannot be replayed (the developer controls changed it, or it
// came back without the record that leads to it, as a score edited into the
// saved game does): such an entry counts as no entry at all. The entries
// left out so are named when they would have entered the table, as the
// journal's keys stood before the offer adds its own.
void WebsiteExchange::compare()
{
    std::array<std::optional<HallOfFameReplays::KeptReplay>, local_table::kEntries> games;
    for (int rank = 0; rank < local_table::kEntries; ++rank)
        games[static_cast<std::size_t>(rank)] = selected_game(rank);
    const QStringList lines = tables_.lines().mid(0, local_table::kEntries);

    const WebsiteTable::Offer unfiltered = page_->offer(lines, journal_.keys());
    left_out_.clear();
    for (std::size_t k = 0; k < unfiltered.positions.size(); ++k) {
        if (unfiltered.positions[k] < 0)
            continue;
        const auto line = static_cast<std::size_t>(unfiltered.local_lines[k]);
        const int points = tables_.selected[line].score;
        if (games[line] && games[line]->taken_back)
            left_out_.push_back({points, LeftOut::Why::MoveTakenBack});
        else if (games[line] && !games[line]->replayable)
            left_out_.push_back({points, LeftOut::Why::NotReplayable});
    }

    QStringList offered = lines;
    for (int rank = 0; rank < local_table::kEntries; ++rank)
        if (const std::optional<HallOfFameReplays::KeptReplay>& game = games[static_cast<std::size_t>(rank)];
            game && (game->taken_back || !game->replayable))
            offered[rank].clear();
    offer_ = page_->offer(offered, journal_.keys());
    journal_.add_offered(offer_.keys);
}

// The game kept with the selected table's entry at that index (0-8), read now.
std::optional<HallOfFameReplays::KeptReplay> WebsiteExchange::selected_game(int index) const
{
    if (!games_.selected_replay[static_cast<std::size_t>(index)] || !games_.selected_game)
        return std::nullopt;
    return games_.selected_game(index + 1);
}

void WebsiteExchange::post(const QString& address, const QString& country, int colour_depth)
{
    std::vector<protocol::ScoreEntry> entries;
    std::vector<QByteArray> replays;
    for (std::size_t k = 0; k < offer_.positions.size(); ++k) {
        if (offer_.positions[k] < 0)
            continue;
        entries.push_back(offer_.merged[static_cast<std::size_t>(offer_.positions[k])]);
        const std::optional<HallOfFameReplays::KeptReplay> game = selected_game(offer_.local_lines[k]);
        replays.push_back(game && game->replayable && !game->taken_back ? game->bytes : QByteArray());
    }
    send_mail(PostingMail::compose(mode(), platform::program_version_text(), colour_depth, address, country, entries,
                                   replays));
}

// A cancel ends the posting without a word; a message the relay had already
// accepted is still recorded.
void WebsiteExchange::send_mail(const PostingMail& mail)
{
    std::tie(smtp_->host, smtp_->port) = relay_address();
    smtp_->hdr_from = mail.address;
    smtp_->from_name = mail.address;
    smtp_->hdr_to = deployment::highscore_mailbox();
    smtp_->hdr_subject = mail.subject;
    smtp_->sign_on = deployment::smtp_signon();
    smtp_->recipients = QStringList{deployment::highscore_mailbox(), deployment::second_mailbox()};
    smtp_->attachments = attachments_of(mail);
    smtp_->on_get_data = [&mail](int line_num, QString& line, int max_len, bool& more) {
        if (line_num > mail.body_lines.size()) {
            more = false;
            return;
        }
        line = mail.body_lines[line_num - 1];
        if (line.size() >= max_len)
            line.truncate(max_len - 1);
    };
    cancelled_ = false;
    view_.posting_begun();
    const bool connected = smtp_->open();
    const bool accepted = connected && !cancelled_ && smtp_->mail();
    const Failure failure = smtp_->failure();
    smtp_->quit();
    smtp_->on_get_data = nullptr;
    smtp_->attachments.clear();
    PostingEnd end;
    end.accepted = accepted;
    if (accepted) {
        end.recorded = journal_.record().isEmpty();
        end.cancelled = cancelled_;
    } else {
        end.failure = failure;
        end.cancelled = cancelled_ || failure == Failure::Cancelled;
    }
    view_.posting_ended(end);
    // The table as the website shows it after the posting, the posted
    // entries among the journal's keys so that none is offered again; the
    // log keeps the mail's lines before the fetch's. The player may have
    // gone while being told.
    if (accepted && !end.cancelled && !cancelled_) {
        drop_page();
        fetch_page();
    }
}

void WebsiteExchange::drop_page()
{
    page_.reset();
    offer_ = {};
    offer_.positions.fill(-1);
    left_out_.clear();
}

void WebsiteExchange::cancel()
{
    cancelled_ = true;
    http_->cancel();
    smtp_->cancel();
}

// The keys the page offered go with it, as they would at the next reading of
// the journal.
void WebsiteExchange::forget_page()
{
    cancel();
    drop_page();
    journal_.reload();
}

// The replay comes from where the page came from, as strictly as the page:
// the link is one that only names a file beside the page, and the address it
// makes is checked to keep the page's scheme, host and port all the same.
// What the check needs of the row is taken before the fetch, which may
// outlast the page.
WebsiteExchange::RowReplay WebsiteExchange::fetch_replay(int row)
{
    RowReplay replay;
    if (!page_ || row < 0 || row >= static_cast<int>(page_->rows().size())) {
        replay.end = RowReplay::End::NotBesideThePage;
        return replay;
    }
    const QString link = page_->replay_link(row);
    const QUrl address = page_url_.resolved(QUrl(link));
    if (!protocol::page::is_replay_link(link) || address.scheme() != page_url_.scheme()
        || address.host() != page_url_.host() || address.port() != page_url_.port()) {
        log_.add(QStringLiteral("Replay link not followed: ") + link);
        replay.end = RowReplay::End::NotBesideThePage;
        return replay;
    }
    replay.name = page_->rows()[static_cast<std::size_t>(row)].name;
    replay.row_points = page_->rows()[static_cast<std::size_t>(row)].points;
    const std::optional<QByteArray> bytes = get_replay(address);
    if (cancelled_ || http_->request_error() == HttpClient::Cancelled) {
        replay.end = RowReplay::End::Cancelled;
        return replay;
    }
    if (!bytes) {
        replay.end = RowReplay::End::NotFetched;
        return replay;
    }
    replay.replay = *bytes;
    replay.end = checked(replay);
    if (replay.end != RowReplay::End::Checked)
        log_.add(QStringLiteral("Replay refused: ") + refusal_line(replay));
    return replay;
}

// The whole file or nothing, no longer than a posting's replay may be.
std::optional<QByteArray> WebsiteExchange::get_replay(const QUrl& address)
{
    cancelled_ = false;
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    http_->on_doc_begin = nullptr;
    http_->on_doc_end = nullptr;
    http_->on_request_done = [this] {
        log_.add(QStringLiteral("RequestDone Error = %1").arg(static_cast<quint16>(http_->request_error())));
    };
    http_->set_body_stream(&document);
    http_->set_url(address);
    http_->set_size_limit(protocol::posting::kMaxReplayBytes);
    log_.add(QStringLiteral("GET ") + address.toString());
    const bool received = http_->get();
    http_->set_body_stream(nullptr);
    if (!received) {
        log_failed_get();
        return std::nullopt;
    }
    log_reply();
    return document.data();
}

// Checked when the file holds a game of the table's mode that the rules play
// to exactly the row's points.
WebsiteExchange::RowReplay::End WebsiteExchange::checked(RowReplay& replay) const
{
    const replay_file::ReadResult read = replay_file::read(core_text::view_of(replay.replay));
    if (!read.record) {
        replay.problem = core_text::to_qt(read.problem);
        return RowReplay::End::DoesNotReplay;
    }
    const GameRecord& record = *read.record;
    replay.replay_points = record.score;
    if (record.mode != mode())
        return RowReplay::End::OtherMode;
    if (record.score != replay.row_points)
        return RowReplay::End::OtherPoints;
    replay.problem = check_(record);
    return replay.problem.isEmpty() ? RowReplay::End::Checked : RowReplay::End::DoesNotReplay;
}
