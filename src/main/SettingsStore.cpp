#include "main/SettingsStore.h"

#include "main/TransformText.h"
#include "platform/Registry.h"

#include <QSettings>
#include <QtEndian>
#include <charconv>
#include <cstring>

namespace {
const QString kKey = QStringLiteral("set");
constexpr double kStoredVersion = static_cast<double>(2.51f);

bool isTextLine(int n)
{
    return n == 0 || n == SettingsStore::GraphicsLibrary || n == SettingsStore::SavedJokerTypes
        || n == SettingsStore::SavedCodes;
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
    qToLittleEndian(bits, bytes.data());
    return bytes;
}

void createKeyWithDefaults()
{
    platform::Registry registry(kKey);
    registry.open(true);
    registry.writeBinary("version", versionBytes());
    const QStringList lines = SettingsStore::defaults();
    for (int n = 0; n < lines.size(); ++n)
        registry.writeString(valueName(n), TransformText(lines[n]));
    registry.close();
}
}  // namespace

QStringList SettingsStore::defaults()
{
    // clang-format off
    return {
        "Orbeline", "0", "1", "120", "80", "0", "1", "0", "0", "0",
        "1",        "1", "1", "0",   "",   "",  "0", "1", "0", "1",
    };
    // clang-format on
}

QString SettingsStore::fileName()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel").fileName();
}

void SettingsStore::load()
{
    if (!platform::Registry(kKey).keyExists())
        createKeyWithDefaults();

    platform::Registry registry(kKey);
    registry.open(false);
    lines_.clear();
    bool reading = true;
    for (int n = 0; n < kLineCount; ++n) {
        const auto type = registry.typeOf(valueName(n));
        if (type != platform::Registry::ValueType::String && type != platform::Registry::ValueType::Missing)
            reading = false;
        lines_.append(reading ? registry.readString(valueName(n)).value_or(QString()) : QString());
    }
    transformLines();
    repair();
}

QString SettingsStore::save()
{
    transformLines();
    platform::Registry registry(kKey);
    QString failedValue;
    if (!registry.open(false))
        failedValue = valueName(0);
    for (int n = 0; n < lines_.size() && failedValue.isEmpty(); ++n) {
        if (!registry.writeString(valueName(n), lines_[n]))
            failedValue = valueName(n);
    }
    if (!registry.close() && failedValue.isEmpty())
        failedValue = valueName(0);
    transformLines();
    if (failedValue.isEmpty())
        return {};
    return QStringLiteral("Failed to set data for '%1'").arg(failedValue);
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

void SettingsStore::setLine(int n, const QString& text)
{
    if (n >= 0 && n < lines_.size())
        lines_[n] = text;
}

std::optional<int> SettingsStore::intLine(int n) const
{
    return strictInt(line(n));
}

int SettingsStore::number(int n, int fallback) const
{
    return intLine(n).value_or(fallback);
}

void SettingsStore::setNumber(int n, int value)
{
    setLine(n, QString::number(value));
}

std::optional<int> SettingsStore::strictInt(const QString& text)
{
    const QByteArray digits = text.toLatin1();
    const char* first = digits.constData();
    const char* last = first + digits.size();
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last || first == last || text.contains(QChar(0)))
        return std::nullopt;
    return value;
}
