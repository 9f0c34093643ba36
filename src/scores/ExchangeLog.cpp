/*
 * Each line past kLines pushes out the oldest one.
 */
#include "scores/ExchangeLog.h"

void ExchangeLog::add(const QString& line)
{
    lines_.push_back(line);
    if (lines_.size() > kLines)
        lines_.pop_front();
}

QStringList ExchangeLog::lines() const
{
    return QStringList(lines_.begin(), lines_.end());
}
