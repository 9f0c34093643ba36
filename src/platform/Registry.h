#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace platform {

// One key of the program's per-user registry ("set" for the settings,
// "hi" for the highscores), kept in an INI file in the user's config folder.
class Registry {
public:
    enum class ValueType { Missing, String, Binary, Other };

    explicit Registry(const QString& key);
    ~Registry();

    // A key exists once it holds any value.
    bool keyExists() const;

    // Opens the key; without `create` this fails when the key does not exist.
    // Writes made while the key is not open are refused.
    bool open(bool create);

    ValueType typeOf(const QString& name) const;
    // The value when it is a string; nothing when it is missing or of another type.
    std::optional<QString> readString(const QString& name) const;

    bool writeString(const QString& name, const QString& value);
    bool writeBinary(const QString& name, const QByteArray& value);

    // Flushes to disk. False when the file could not be written.
    bool close();

private:
    QString key_;
    bool open_ = false;
    std::unique_ptr<QSettings> store_;
};

}  // namespace platform
