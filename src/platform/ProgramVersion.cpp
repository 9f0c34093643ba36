/*
 * Formats a version number by way of whole hundredths.
 */
#include "platform/ProgramVersion.h"

#include <cmath>

namespace platform {

QString program_version_text()
{
    return version_text(kProgramVersion);
}

QString version_text(float version)
{
    // 2.51f is stored slightly below 2.51: rounding gives 251, truncation would give 250.
    const long hundredths = std::lround(static_cast<double>(version) * 100.0);
    QString digits = QString::number(hundredths);
    // Padding keeps a digit before the point: 5 becomes 005, then 0.05.
    while (digits.size() < 3)
        digits.prepend('0');
    return digits.left(digits.size() - 2) + '.' + digits.right(2);
}

}  // namespace platform
