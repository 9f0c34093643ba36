#pragma once

#include <QString>
#include <QStringList>
#include <deque>

// The lines of the exchanges with the website and the mail server: what was
// sent and received, and how each ended. It keeps its last lines only,
// whatever a server sends.
class ExchangeLog {
public:
    static constexpr int kLines = 300;

    void add(const QString& line);
    void clear() { lines_.clear(); }
    QStringList lines() const;

private:
    std::deque<QString> lines_;
};
