/*
 * Keeps the numbered settings lines as plain text in memory and moves them to and from the
 * settings file in transformed form. load() creates missing defaults, reads each line under its
 * own length limit, undoes the transform and repairs the integer lines. save() and file_contents()
 * share write_into(), so both build the same contents. The hall of fame, client size and
 * full-screen state are kept apart in optionals: they are written only once set, and static
 * functions read them back straight from the file.
 */
#include "settings/SettingsStore.h"

#include "platform/SettingsFile.h"
#include "scores/LocalTable.h"
#include "settings/TransformText.h"

#include <QSettings>
#include <QtEndian>
#include <charconv>
#include <cstring>

namespace {
const QString kKey = QStringLiteral("set");
const QString kWindowKey = QStringLiteral("window");
const QString kClientSizeName = QStringLiteral("size");
const QString kFullScreenName = QStringLiteral("fullscreen");
constexpr int kLargestClientSide = 100000;
const QString kHighscoreKey = QStringLiteral("hi");
// The widened float keeps its rounding, about 2.50999999, so its bytes differ from those of the
// double 2.51.
constexpr double kStoredVersion = static_cast<double>(2.51f);

// The longest text each line can meaningfully hold; anything longer is damage.
constexpr qsizetype kLongestInteger = 11;    // "-2147483648"
constexpr qsizetype kLongestPath = 4096;     // the longest path the system opens
constexpr qsizetype kBoardLength = 81;       // one digit per square
constexpr qsizetype kLongestFreeText = 256;  // line 0

// Every other line must hold an integer, or repair() overwrites it. A new text line has to be
// listed here and get its limit in longest_text.
bool is_text_line(int n)
{
    return n == 0 || n == SettingsStore::GraphicsLibrary || n == SettingsStore::SavedJokerTypes
        || n == SettingsStore::SavedCodes;
}

qsizetype longest_text(int n)
{
    switch (n) {
    case 0: return kLongestFreeText;
    case SettingsStore::GraphicsLibrary: return kLongestPath;
    case SettingsStore::SavedJokerTypes:
    case SettingsStore::SavedCodes: return kBoardLength;
    default: return kLongestInteger;
    }
}

QString value_name(int line)
{
    return QString::number(line + 1);
}

QByteArray version_bytes()
{
    QByteArray bytes(sizeof kStoredVersion, '\0');
    std::uint64_t bits;
    std::memcpy(&bits, &kStoredVersion, sizeof bits);
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

void create_key_with_defaults()
{
    platform::SettingsFile registry(kKey);
    registry.open(true);
    registry.write_binary("version", version_bytes());
    const QStringList lines = SettingsStore::defaults();
    for (int n = 0; n < lines.size(); ++n)
        registry.write_string(value_name(n), transform_text(lines[n]));
    registry.close();
}
}  // namespace

// A line's number is its position here, so the order must match the Line enum: 120 and 80 at
// positions 3 and 4 are the window's left and top.
QStringList SettingsStore::defaults()
{
    // clang-format off
    return {
        "Orbeline", "0", "1", "120", "80", "0", "1", "0", "0", "0",
        "1",        "1", "1", "0",   "",   "",  "0", "1", "0", "1",
    };
    // clang-format on
}

QStringList SettingsStore::known_keys()
{
    // write_into() passes this list to keep_only, so a value added to the file must be named here
    // too, or a save drops it.
    QStringList keys{kKey + QStringLiteral("/version"), kWindowKey + '/' + kClientSizeName,
                     kWindowKey + '/' + kFullScreenName};
    for (int n = 0; n < kLineCount; ++n)
        keys << kKey + '/' + value_name(n);
    for (int n = 1; n <= local_table::kLines; ++n)
        keys << kHighscoreKey + '/' + QString::number(n);
    return keys;
}

std::optional<QSize> SettingsStore::load_client_size()
{
    platform::SettingsFile registry(kWindowKey);
    registry.open(false);
    const QStringList sides = registry.read_string(kClientSizeName, 16).value_or(QString()).split(QLatin1Char('x'));
    // A missing value becomes the empty text, which splits into one part and fails here; "800x600"
    // splits into two.
    if (sides.size() != 2)
        return std::nullopt;
    const std::optional<int> width = strict_int(sides[0]);
    const std::optional<int> height = strict_int(sides[1]);
    if (!width || !height || *width <= 0 || *height <= 0 || *width > kLargestClientSide || *height > kLargestClientSide)
        return std::nullopt;
    return QSize(*width, *height);
}

std::optional<bool> SettingsStore::load_full_screen()
{
    platform::SettingsFile registry(kWindowKey);
    registry.open(false);
    const std::optional<QString> value = registry.read_string(kFullScreenName, 1);
    if (value == QStringLiteral("1"))
        return true;
    if (value == QStringLiteral("0"))
        return false;
    return std::nullopt;
}

std::optional<QStringList> SettingsStore::load_highscore_lines()
{
    platform::SettingsFile registry(kHighscoreKey);
    if (!registry.open(false))
        return std::nullopt;
    QStringList lines;
    // An unreadable line still takes its place as an empty one, so positions in the list stay
    // aligned with the names.
    for (int n = 1; n <= local_table::kLines; ++n)
        lines << transform_text(registry.read_string(QString::number(n)).value_or(QString()));
    return lines;
}

QString SettingsStore::file_name()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel").fileName();
}

void SettingsStore::load()
{
    if (!platform::SettingsFile(kKey).key_exists())
        create_key_with_defaults();

    // A value that is no text, or longer than its line can be, counts as
    // missing; every other line is read all the same.
    platform::SettingsFile registry(kKey);
    registry.open(false);
    lines_.clear();
    for (int n = 0; n < kLineCount; ++n)
        lines_.append(registry.read_string(value_name(n), longest_text(n)).value_or(QString()));
    // The order matters because repair() parses plain text: a stored 1 is a backquote until it is
    // transformed, and would be taken for damage.
    transform_lines();
    repair();
}

QString SettingsStore::save()
{
    platform::SettingsFile registry(kKey);
    write_into(registry);
    if (!registry.close())
        return registry.failure_reason();
    return {};
}

QByteArray SettingsStore::file_contents() const
{
    platform::SettingsFile registry(kKey);
    write_into(registry);
    return registry.contents();
}

void SettingsStore::write_into(platform::SettingsFile& registry) const
{
    // A file deleted while the game runs is written anew, as at a first start.
    const bool existed = registry.key_exists();
    // The key's absence has to be noted before this call, which can create it.
    registry.open(true);
    if (!existed)
        registry.write_binary(QStringLiteral("version"), version_bytes());
    // The hall of fame's names are among those kept, so tables already in the file survive a save
    // for which no highscore lines were set.
    registry.keep_only(known_keys());
    for (int n = 0; n < lines_.size(); ++n)
        registry.write_string(value_name(n), transform_text(lines_[n]));
    if (highscore_lines_)
        for (int n = 0; n < highscore_lines_->size(); ++n)
            registry.write_string(kHighscoreKey, QString::number(n + 1), transform_text(highscore_lines_->at(n)));
    if (client_size_)
        registry.write_string(kWindowKey, kClientSizeName,
                              QStringLiteral("%1x%2").arg(client_size_->width()).arg(client_size_->height()));
    if (full_screen_)
        registry.write_string(kWindowKey, kFullScreenName, *full_screen_ ? QStringLiteral("1") : QStringLiteral("0"));
}

void SettingsStore::transform_lines()
{
    for (QString& text : lines_)
        text = transform_text(text);
}

void SettingsStore::repair()
{
    for (int n = 1; n < lines_.size(); ++n) {
        if (!is_text_line(n) && !strict_int(lines_[n]))
            lines_[n] = QStringLiteral("1");
    }
}

QString SettingsStore::line(int n) const
{
    return n >= 0 && n < lines_.size() ? lines_[n] : QString();
}

void SettingsStore::set_line(int n, const QString& text)
{
    if (n >= 0 && n < lines_.size())
        lines_[n] = text;
}

std::optional<int> SettingsStore::int_line(int n) const
{
    return strict_int(line(n));
}

int SettingsStore::number(int n, int fallback) const
{
    return int_line(n).value_or(fallback);
}

void SettingsStore::set_number(int n, int value)
{
    set_line(n, QString::number(value));
}

std::optional<int> SettingsStore::strict_int(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    const char* first = digits.constData();
    const char* last = first + digits.size();
    // from_chars accepts a minus but no plus, so a leading plus is skipped by hand.
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be used up: "12a" and " 12" fail, and so does 2147483648, which does not
    // fit an int.
    if (error != std::errc() || end != last || first == last || text.contains(QChar(0)))
        return std::nullopt;
    return value;
}
