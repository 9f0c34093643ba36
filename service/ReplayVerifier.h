#pragma once

#include "Posting.h"

#include <QDateTime>
#include <QString>
#include <chrono>

namespace service {

// Replays the game attached to each entry of a posting with the rules alone
// and says whether it gives exactly the entry's points in the posting's
// mode. The work one posting may take is bounded: the moves of a replay, and
// the processor time of the whole posting, looked at between moves.
class ReplayVerifier {
public:
    static constexpr std::chrono::nanoseconds kDefaultProcessorBudget = std::chrono::seconds(3);

    explicit ReplayVerifier(std::chrono::nanoseconds processor_budget = kDefaultProcessorBudget);

    // Empty when every replay holds, and every entry has one if `require_replay`;
    // else the first refusal in one line, "entry N: ...". Seeds taken from
    // the clock must not lie after `arrival`.
    QString verify(const Posting& posting, const QDateTime& arrival, bool require_replay) const;

private:
    std::chrono::nanoseconds processor_budget_;
};

}  // namespace service
