/*
 * Loads every value of one INI file into a map at construction and works on that map until close()
 * passes the whole text to replace_file(). Names in the map have the form key/name, so values of
 * other keys stay in it and are written back too. Writes need open() first and mark the map as
 * changed; without that mark close() leaves the file alone.
 */
#include "platform/SettingsFile.h"

#include "platform/FileReplacement.h"
#include "platform/IniText.h"

#include <QSet>
#include <QSettings>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

SettingsFile::SettingsFile(const QString& key) : key_(key)
{
    const QSettings file(QSettings::IniFormat, QSettings::UserScope, "Tundrasoft", "orbel");
    file_ = file.fileName();
    for (const QString& name : file.allKeys())
        values_.insert(name, file.value(name));
}

SettingsFile::~SettingsFile() = default;

QString SettingsFile::file_name() const
{
    return file_;
}

bool SettingsFile::key_exists() const
{
    // The slash keeps key "hi" from matching a name such as "high/1".
    const QString prefix = key_ + '/';
    return std::any_of(values_.keyBegin(), values_.keyEnd(),
                       [&prefix](const QString& name) { return name.startsWith(prefix); });
}

bool SettingsFile::open(bool create)
{
    // Creating stores nothing yet: key_exists() stays false until a first value is written.
    open_ = create || key_exists();
    return open_;
}

std::optional<QString> SettingsFile::read_string(const QString& name, qsizetype longest) const
{
    const QVariant value = values_.value(key_ + '/' + name);
    // A missing value gives an invalid QVariant, so this test refuses it too, as it does a list or
    // byte array.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString();
    if (text.size() > longest)
        return std::nullopt;
    return text;
}

bool SettingsFile::write_string(const QString& name, const QString& value)
{
    return write_string(key_, name, value);
}

bool SettingsFile::write_string(const QString& key, const QString& name, const QString& value)
{
    if (!open_)
        return false;
    values_.insert(key + '/' + name, value);
    changed_ = true;
    return true;
}

bool SettingsFile::write_binary(const QString& name, const QByteArray& value)
{
    if (!open_)
        return false;
    values_.insert(key_ + '/' + name, value);
    changed_ = true;
    return true;
}

void SettingsFile::keep_only(const QStringList& names)
{
    const QSet<QString> wanted(names.cbegin(), names.cend());
    // The step below can only remove entries, so a different size is proof enough of a change.
    const qsizetype before = values_.size();
    values_.removeIf([&wanted](const auto& value) { return !wanted.contains(value.key()); });
    changed_ = changed_ || values_.size() != before;
}

bool SettingsFile::close()
{
    open_ = false;
    failure_.clear();
    if (!changed_)
        return true;
    failure_ = replace_file(file_, contents());
    changed_ = false;
    return failure_.isEmpty();
}

QByteArray SettingsFile::contents() const
{
    return ini_text(values_);
}

}  // namespace platform
