/*
 * Keeps the settings as numbered text lines in memory and moves them to and from a settings file,
 * where their text is stored transformed. load() creates the key with defaults when it is absent,
 * reads the lines within length limits, transforms them back and repairs unusable numbers. A
 * change made through setLine() then waits in memory until save() writes it. The highscore lines
 * and the client size have keys of their own: they are read separately, but written by the same
 * save().
 */
#include "main/SettingsStore.h"

#include "main/TransformText.h"
#include "platform/SettingsFile.h"
#include "scores/LocalTable.h"

#include <QSettings>
#include <QtEndian>
#include <charconv>
#include <cstring>

namespace {
const QString kKey = QStringLiteral("set");
const QString kWindowKey = QStringLiteral("window");
const QString kClientSizeName = QStringLiteral("size");
constexpr int kLargestClientSide = 100000;
const QString kHighscoreKey = QStringLiteral("hi");
// Widened from float, so the stored bytes are those of the rounded float and differ from a double
// 2.51.
constexpr double kStoredVersion = static_cast<double>(2.51f);

// The longest text each line can meaningfully hold; anything longer is damage.
constexpr qsizetype kLongestInteger = 11;    // "-2147483648"
constexpr qsizetype kLongestPath = 4096;     // the longest path the system opens
constexpr qsizetype kBoardLength = 81;       // one digit per square
constexpr qsizetype kLongestFreeText = 256;  // line 0

// These lines may hold something other than an integer, so repair() leaves them as they were read.
bool isTextLine(int n)
{
    return n == 0 || n == SettingsStore::GraphicsLibrary || n == SettingsStore::SavedJokerTypes
        || n == SettingsStore::SavedCodes;
}

qsizetype longestText(int n)
{
    switch (n) {
    case 0: return kLongestFreeText;
    case SettingsStore::GraphicsLibrary: return kLongestPath;
    case SettingsStore::SavedJokerTypes:
    case SettingsStore::SavedCodes: return kBoardLength;
    default: return kLongestInteger;
    }
}

QString valueName(int line)
{
    return QString::number(line + 1);
}

QByteArray versionBytes()
{
    QByteArray bytes(sizeof kStoredVersion, '\0');
    std::uint64_t bits;
    std::memcpy(&bits, &kStoredVersion, sizeof bits);
    // The byte order is fixed, so the stored value is the same on every machine.
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

void createKeyWithDefaults()
{
    platform::SettingsFile registry(kKey);
    registry.open(true);
    registry.writeBinary("version", versionBytes());
    const QStringList lines = SettingsStore::defaults();
    for (int n = 0; n < lines.size(); ++n)
        registry.writeString(valueName(n), TransformText(lines[n]));
    registry.close();
}
}  // namespace

// The position in this list is the line number, so reordering entries would give settings each
// other's values.
QStringList SettingsStore::defaults()
{
    // clang-format off
    return {
        "Orbeline", "0", "1", "120", "80", "0", "1", "0", "0", "0",
        "1",        "1", "1", "0",   "",   "",  "0", "1", "0", "1",
    };
    // clang-format on
}

// save() passes this list to keepOnly(), so a value newly written to the file must be named here
// too.
QStringList SettingsStore::knownKeys()
{
    QStringList keys{kKey + QStringLiteral("/version"), kWindowKey + '/' + kClientSizeName};
    for (int n = 0; n < kLineCount; ++n)
        keys << kKey + '/' + valueName(n);
    for (int n = 1; n <= LocalTable::kLines; ++n)
        keys << kHighscoreKey + '/' + QString::number(n);
    return keys;
}

std::optional<QSize> SettingsStore::loadClientSize()
{
    platform::SettingsFile registry(kWindowKey);
    registry.open(false);
    const QStringList sides = registry.readString(kClientSizeName, 16).value_or(QString()).split(QLatin1Char('x'));
    // A missing value becomes empty text, which splits into one part and so ends here; "800x600"
    // gives two.
    if (sides.size() != 2)
        return std::nullopt;
    const std::optional<int> width = strictInt(sides[0]);
    const std::optional<int> height = strictInt(sides[1]);
    if (!width || !height || *width <= 0 || *height <= 0 || *width > kLargestClientSide || *height > kLargestClientSide)
        return std::nullopt;
    return QSize(*width, *height);
}

// Empty when the key cannot be opened; a single missing line still takes its place in the list, so
// later lines keep their numbers.
std::optional<QStringList> SettingsStore::loadHighscoreLines()
{
    platform::SettingsFile registry(kHighscoreKey);
    if (!registry.open(false))
        return std::nullopt;
    QStringList lines;
    for (int n = 1; n <= LocalTable::kLines; ++n)
        lines << TransformText(registry.readString(QString::number(n)).value_or(QString()));
    return lines;
}

QString SettingsStore::fileName()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel").fileName();
}

void SettingsStore::load()
{
    if (!platform::SettingsFile(kKey).keyExists())
        createKeyWithDefaults();

    // A value that is no text, or longer than its line can be, counts as
    // missing; every other line is read all the same.
    platform::SettingsFile registry(kKey);
    registry.open(false);
    lines_.clear();
    for (int n = 0; n < kLineCount; ++n)
        lines_.append(registry.readString(valueName(n), longestText(n)).value_or(QString()));
    // The transformation has to come before repair(), which judges the plain text.
    transformLines();
    repair();
}

QString SettingsStore::save()
{
    // A file deleted while the game runs is written anew, as at a first start.
    platform::SettingsFile registry(kKey);
    // Asked before open(true), so that it tells how the file was found.
    const bool existed = registry.keyExists();
    registry.open(true);
    if (!existed)
        registry.writeBinary(QStringLiteral("version"), versionBytes());
    registry.keepOnly(knownKeys());
    // The lines are transformed in place for writing and turned back by the second call below;
    // this relies on TransformText undoing itself, as load() does.
    transformLines();
    for (int n = 0; n < lines_.size(); ++n)
        registry.writeString(valueName(n), lines_[n]);
    transformLines();
    // Tables and window size are written only if they have been set.
    if (highscore_lines_)
        for (int n = 0; n < highscore_lines_->size(); ++n)
            registry.writeString(kHighscoreKey, QString::number(n + 1), TransformText(highscore_lines_->at(n)));
    if (client_size_)
        registry.writeString(kWindowKey, kClientSizeName,
                             QStringLiteral("%1x%2").arg(client_size_->width()).arg(client_size_->height()));
    // A failed write is reported by close(), and its reason becomes the result; empty text means
    // success.
    if (!registry.close())
        return registry.failureReason();
    return {};
}

void SettingsStore::transformLines()
{
    for (QString& text : lines_)
        text = TransformText(text);
}

void SettingsStore::repair()
{
    for (int n = 1; n < lines_.size(); ++n) {
        if (!isTextLine(n) && !strictInt(lines_[n]))
            lines_[n] = QStringLiteral("1");
    }
}

QString SettingsStore::line(int n) const
{
    return n >= 0 && n < lines_.size() ? lines_[n] : QString();
}

// A line number outside the list is ignored, and line() answers one with empty text.
void SettingsStore::setLine(int n, const QString& text)
{
    if (n >= 0 && n < lines_.size())
        lines_[n] = text;
}

std::optional<int> SettingsStore::intLine(int n) const
{
    return strictInt(line(n));
}

// The fallback serves both for a line that does not exist and for text that is no integer.
int SettingsStore::number(int n, int fallback) const
{
    return intLine(n).value_or(fallback);
}

void SettingsStore::setNumber(int n, int value)
{
    setLine(n, QString::number(value));
}

// Accepts text only when all of it is one integer that fits an int: "12x", " 12" and "2147483648"
// give no value.
std::optional<int> SettingsStore::strictInt(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    const char* first = digits.constData();
    // from_chars takes a minus sign but no plus, so a leading plus is skipped first and "+5" gives
    // 5.
    const char* last = first + digits.size();
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last || text.contains(QChar(0)))
        return std::nullopt;
    return value;
}
