/*
 * Checks the replays of a posting entry by entry and gives back the first reason against one, or
 * an empty string. For each replay the bytes are parsed into a record, the record is tested for
 * what needs no playing, its moves are played through GameReplay, and its score is compared with
 * the entry's points. A step that fails throws Refused, which verify() turns into a text that
 * names the entry. One Deadline, set when verify() begins, is shared by all the entries.
 */
#include "ReplayVerifier.h"

#include "engine/GameReplay.h"
#include "engine/ReplayFile.h"
#include "protocol/CoreText.h"
#include "protocol/PostingMailFormat.h"

#include <algorithm>
#include <ctime>

namespace service {

namespace {

struct Refused {
    QString why;
};

// The processor time this thread has used; other processes on the machine
// do not count against a mail.
std::chrono::nanoseconds thread_processor_time()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// When the processor time of one mail runs out.
struct Deadline {
    std::chrono::nanoseconds budget;
    // A reading of thread_processor_time(), so it can be compared only on the thread that made it.
    std::chrono::nanoseconds at;
};

GameRecord record_of(const QByteArray& replay)
{
    replay_file::ReadResult read = replay_file::read(core_text::view_of(replay));
    if (!read.record)
        throw Refused{QStringLiteral("the replay is not readable (%1)").arg(core_text::to_qt(read.problem))};
    return *read.record;
}

// Looks at the opening seeds and at those of every step. The comparison is strict: a seed equal to
// the arrival second passes, one a second later does not.
bool has_seed_after(const GameRecord& record, std::int64_t latest)
{
    const auto after = [latest](std::int64_t seed) { return seed > latest; };
    return std::any_of(record.first_seeds.begin(), record.first_seeds.end(), after)
        || std::any_of(record.steps.begin(), record.steps.end(), [&](const RecordedStep& step) {
               return std::any_of(step.seeds.begin(), step.seeds.end(), after);
           });
}

// What can be told without playing a move.
void check_record(const GameRecord& record, const Posting& posting, std::int64_t arrival_seconds)
{
    if (record.mode != posting.mode)
        throw Refused{QStringLiteral("the replay is a %1 game, the posting %2")
                          .arg(core_text::to_qt(mode_name(record.mode)), core_text::to_qt(mode_name(posting.mode)))};
    if (!record.replayable)
        throw Refused{QStringLiteral("the replay says the game cannot be replayed")};
    if (record.changed_by_developer())
        throw Refused{QStringLiteral("the game was changed by the developer controls")};
    if (record.began_from_position())
        throw Refused{QStringLiteral("the game began from a restored position")};
    if (record.has_taken_back_moves())
        throw Refused{QStringLiteral("the replay has a move taken back")};
    // Bounds the playing by count before it starts; a replay of exactly kMaxReplaySteps moves
    // still passes.
    if (record.steps.size() > static_cast<std::size_t>(protocol::posting::kMaxReplaySteps))
        throw Refused{QStringLiteral("too many moves (more than %1)").arg(protocol::posting::kMaxReplaySteps)};
    if (has_seed_after(record, arrival_seconds))
        throw Refused{QStringLiteral("seeds in the future (after the mail arrived)")};
}

// Looks at the clock between moves, so a long replay stops mid-way.
void replay(const GameRecord& record, const Deadline& deadline)
{
    GameReplay game(record);
    // The clock is read after each move played, so the budget can be overrun by the time of one
    // move.
    while (game.play_next())
        if (thread_processor_time() > deadline.at)
            throw Refused{QStringLiteral("the replays of the mail take more than %1 ms of processor time")
                              .arg(std::chrono::duration_cast<std::chrono::milliseconds>(deadline.budget).count())};
    const std::string problem = game.end_problem(record);
    if (!problem.empty())
        throw Refused{core_text::to_qt(problem)};
}

void verify_entry(const QByteArray& replay_bytes, const protocol::ScoreEntry& entry, const Posting& posting,
                  std::int64_t arrival_seconds, const Deadline& deadline)
{
    const GameRecord record = record_of(replay_bytes);
    // The checks that play nothing come first, so a record of the wrong mode or with too many
    // moves costs no playing time.
    check_record(record, posting, arrival_seconds);
    replay(record, deadline);
    if (record.score != entry.points)
        throw Refused{QStringLiteral("the replay gives %1 points, not %2").arg(record.score).arg(entry.points)};
}

}  // namespace

ReplayVerifier::ReplayVerifier(std::chrono::nanoseconds processor_budget) : processor_budget_(processor_budget)
{}

QString ReplayVerifier::verify(const Posting& posting, const QDateTime& arrival, bool require_replay) const
{
    const Deadline deadline{processor_budget_, thread_processor_time() + processor_budget_};
    const std::int64_t arrival_seconds = arrival.toSecsSinceEpoch();
    for (std::size_t k = 0; k < posting.entries.size(); ++k) {
        const QString where = QStringLiteral("entry %1: ").arg(k + 1);
        // The list of replays may be shorter than that of the entries; an entry past its end
        // counts as one without a replay.
        const QByteArray replay = k < posting.replays.size() ? posting.replays[k] : QByteArray();
        if (replay.isEmpty()) {
            if (require_replay)
                return where + QStringLiteral("no replay attached");
            continue;
        }
        // Only Refused becomes a refusal here, so a new check in verify_entry() has to throw that
        // type to be reported with its entry number.
        try {
            verify_entry(replay, posting.entries[k], posting, arrival_seconds, deadline);
        } catch (const Refused& refused) {
            return where + refused.why;
        }
    }
    return {};
}

}  // namespace service
