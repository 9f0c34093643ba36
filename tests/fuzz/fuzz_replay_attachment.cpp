// A posting mail may carry replays: whatever its parts hold, reading and
// replaying them must not crash or run away, a refusal must be one line, and
// a posting taken must name each replay after an entry it has.
#include "PostingReader.h"
#include "ReplayVerifier.h"

#include <QByteArray>
#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <cstdint>
#include <cstdlib>

namespace {

// Later than every seed of the seed corpus, so its replays get played.
constexpr qint64 kArrival = 1800000000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray mail(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const service::PostingReader::Reading reading = service::PostingReader::read(mail);
    if (reading.posting.has_value() == !reading.refusal.isEmpty() || reading.refusal.contains(QLatin1Char('\n')))
        std::abort();
    if (!reading.posting)
        return 0;
    if (reading.posting->replays.size() != reading.posting->entries.size())
        std::abort();
    const service::ReplayVerifier verifier(std::chrono::milliseconds(500));
    for (const bool require_replay : {false, true}) {
        const QString refusal = verifier.verify(
            *reading.posting, QDateTime::fromSecsSinceEpoch(kArrival, QTimeZone::utc()), require_replay);
        if (refusal.contains(QLatin1Char('\n')) || (!refusal.isEmpty() && !refusal.startsWith(QLatin1String("entry "))))
            std::abort();
    }
    return 0;
}
