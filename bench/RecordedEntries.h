#pragma once

#include "DatabaseAddress.h"
#include "Posting.h"
#include "ScoreDatabase.h"

#include <QByteArray>
#include <QDateTime>
#include <QRandomGenerator>
#include <chrono>

// The entries the service's benchmarks find recorded: many players, most of
// them with several entries, in both modes.
namespace recorded_entries {

constexpr int kEntries = 100000;

// `replay_of(k, points)` is the replay the k-th entry was posted with; empty
// for an entry posted without one.
template<typename ReplayOf>
bool fill(const service::DatabaseAddress& address, int players, ReplayOf replay_of)
{
    using service::Posting;
    using service::ScoreDatabase;
    ScoreDatabase database(address, std::chrono::seconds(10));
    if (database.open() != ScoreDatabase::Status::Done)
        return false;
    Posting regular{GameMode::Regular, QStringLiteral("player@example.org"), {}, {}};
    Posting difficult{GameMode::Difficult, QStringLiteral("player@example.org"), {}, {}};
    QRandomGenerator random(42);
    for (int k = 0; k < kEntries; ++k) {
        Posting& posting = k % 2 == 0 ? regular : difficult;
        const int points = static_cast<int>(random.bounded(1, 10000));
        posting.entries.push_back({QStringLiteral("Player %1").arg(k % players), QStringLiteral("Chile"), points});
        posting.replays.push_back(replay_of(k, points));
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return database.write([&] { return database.add(regular, now) && database.add(difficult, now); })
        == ScoreDatabase::Status::Done;
}

}  // namespace recorded_entries
