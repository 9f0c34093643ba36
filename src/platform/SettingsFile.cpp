#include "platform/SettingsFile.h"

#include "platform/FileReplacement.h"
#include "platform/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString SettingsFile::fileName() const
{
    return file_;
}

bool SettingsFile::keyExists() const
{
    const QString prefix = key_ + '/';
    return std::any_of(values_.keyBegin(), values_.keyEnd(),
                       [&prefix](const QString& name) { return name.startsWith(prefix); });
}

bool SettingsFile::open(bool create)
{
    open_ = create || keyExists();
    return open_;
}

std::optional<QString> SettingsFile::readString(const QString& name, qsizetype longest) const
{
    const QVariant value = values_.value(key_ + '/' + name);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    QString text = value.toString();
    if (text.size() > longest)
        return std::nullopt;
    return text;
}

bool SettingsFile::writeString(const QString& name, const QString& value)
{
    return writeString(key_, name, value);
}

bool SettingsFile::writeString(const QString& key, const QString& name, const QString& value)
{
    if (!open_)
        return false;
    values_.insert(key + '/' + name, value);
    changed_ = true;
    return true;
}

bool SettingsFile::writeBinary(const QString& name, const QByteArray& value)
{
    if (!open_)
        return false;
    values_.insert(key_ + '/' + name, value);
    changed_ = true;
    return true;
}

void SettingsFile::keepOnly(const QStringList& names)
{
    const QSet<QString> wanted(names.cbegin(), names.cend());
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
    failure_ = replace_file(file_, iniText(values_));
    changed_ = false;
    return failure_.isEmpty();
}

}  // namespace platform
