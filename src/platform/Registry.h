#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;

namespace platform {

// One key of the program's per-user registry ("set" for the settings,
// "hi" for the highscores), kept in an INI file in the user's config folder.
class Registry {
public:
    // No text the program stores is longer; a longer value is damage.
    static constexpr qsizetype kLongestText = 512;

    explicit Registry(const QString& key);
    ~Registry();

    // A key exists once it holds any value.
    bool keyExists() const;

    // Opens the key; without `create` this fails when the key does not exist.
    // Writes made while the key is not open are refused.
    bool open(bool create);

    // The value when it is a string of at most `longest` characters; nothing
    // when it is missing, of another type or longer.
    std::optional<QString> readString(const QString& name, qsizetype longest = kLongestText) const;

    bool writeString(const QString& name, const QString& value);
    // Into another key of the same file, in the same write.
    bool writeString(const QString& key, const QString& name, const QString& value);
    bool writeBinary(const QString& name, const QByteArray& value);

    // Removes every value of the whole file, in any key, that is not named in
    // `names` ("set/1", "hi/29"...), so the next write drops it.
    void keepOnly(const QStringList& names);

    // Flushes to disk. False when the file could not be written;
    // failureReason() then says why.
    bool close();
    QString failureReason() const { return failure_; }

    // Where the registry is kept.
    QString fileName() const;

private:
    bool writtenOverDamage() const;
    QString explainWriteFailure() const;

    QString key_;
    bool open_ = false;
    QString failure_;
    std::unique_ptr<QSettings> store_;
};

}  // namespace platform
