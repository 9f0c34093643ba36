// Anyone can mail the highscore service: whatever a mail holds, reading it
// must not crash, a refusal must be one line, a posting taken must keep to
// its limits, and the page made of its entries must keep the layout the game
// reads.
#include "HighscorePage.h"
#include "PostingReader.h"
#include "protocol/HighscorePageFormat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

using service::PostingReader;

bool fits_the_limits(const service::Posting& posting)
{
    if (posting.entries.empty() || posting.entries.size() > PostingReader::kMaxEntries)
        return false;
    for (const protocol::ScoreEntry& entry : posting.entries) {
        if (entry.points < 1 || entry.points > PostingReader::kMaxPoints || entry.name.isEmpty()
            || entry.name.toUcs4().size() > PostingReader::kMaxNameLength
            || entry.country.toUcs4().size() > PostingReader::kMaxCountryLength)
            return false;
        for (const QChar c : entry.name + entry.country)
            if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                return false;
    }
    return true;
}

// Nine rows of three lines after the marker, each middle line with its four
// cells (the replay's empty, or marking a row nobody holds) and nothing of a
// cell's text taken for markup.
bool keeps_the_layout(const service::Posting& posting)
{
    const QStringList lines
        = QString::fromUtf8(service::HighscorePage::render(posting.mode, posting.entries)).split(QLatin1Char('\n'));
    const qsizetype marker = lines.indexOf(QStringLiteral("<!-- first row -->"));
    if (marker < 0 || lines.count(QStringLiteral("<!-- first row -->")) != 1)
        return false;
    for (int row = 0; row < protocol::page::kRows; ++row) {
        const QString cells = lines.value(marker + 2 + 3 * row);
        const qsizetype markup = protocol::page::is_unheld(cells) ? 13 : 12;  // <!--unheld--> in the replay cell
        if (cells.count(QLatin1Char('<')) != markup || cells.count(QLatin1Char('>')) != markup)
            return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray mail(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PostingReader::Reading reading = PostingReader::read(mail);
    if (reading.posting.has_value() == !reading.refusal.isEmpty() || reading.refusal.contains(QLatin1Char('\n')))
        std::abort();
    if (reading.posting && (!fits_the_limits(*reading.posting) || !keeps_the_layout(*reading.posting)))
        std::abort();
    return 0;
}
