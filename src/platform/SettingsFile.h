#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace platform {

// One key of the program's per-user registry ("set" for the settings,
// "hi" for the highscores), kept in an INI file in the user's config folder
// that QSettings reads. The file is written whole, to a new file beside it
// that replaces it only once every byte is on disk: a full disk or a file
// size limit leaves the old file as it was, and says so.
class SettingsFile {
public:
    // No text the program stores is longer; a longer value is damage.
    static constexpr qsizetype kLongestText = 512;

    explicit SettingsFile(const QString& key);
    ~SettingsFile();

    // A key exists once it holds any value.
    bool key_exists() const;

    // Opens the key; without `create` this fails when the key does not exist.
    // Writes made while the key is not open are refused.
    bool open(bool create);

    // The value when it is a string of at most `longest` characters; nothing
    // when it is missing, of another type or longer.
    std::optional<QString> read_string(const QString& name, qsizetype longest = kLongestText) const;

    bool write_string(const QString& name, const QString& value);
    // Into another key of the same file, in the same write.
    bool write_string(const QString& key, const QString& name, const QString& value);
    bool write_binary(const QString& name, const QByteArray& value);

    // Removes every value of the whole file, in any key, that is not named in
    // `names` ("set/1", "hi/29"...), so the next write drops it.
    void keep_only(const QStringList& names);

    // Writes the file with every change made. False when it could not be
    // written; failure_reason() then says why, and the old file stays.
    bool close();
    // The file's text with every change made, as close() writes it.
    QByteArray contents() const;
    QString failure_reason() const { return failure_; }

    // Where the registry is kept.
    QString file_name() const;

private:
    QString key_;
    QString file_;
    bool open_ = false;
    bool changed_ = false;
    QString failure_;
    QMap<QString, QVariant> values_;  // every value of the file, as read and changed since
};

}  // namespace platform
