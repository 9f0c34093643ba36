#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class SettingsFile;
}

// The twenty lines of settings and autosaved game, kept plain in memory and
// transformed in the registry key "set".
class SettingsStore {
public:
    static constexpr int kLineCount = 20;

    enum Line {
        SoundOn = 2,
        WindowLeft = 3,
        WindowTop = 4,
        RegularMode = 6,
        WarnLowColour = 10,
        GraphicsLibrary = 11,
        AnimationSpeed = 12,
        StandardCursor = 13,
        SavedJokerTypes = 14,
        SavedCodes = 15,
        SavedScore = 16,
        Autosave = 17,
        SavedExtraBalls = 18,
        ShowRestoreNotice = 19,
    };

    // Fills the store from the registry, creating the key with the defaults
    // when it is missing. Each line is judged on its own: one that is no
    // text or too long for its line reads as empty, and lines that must hold
    // integers are repaired.
    void load();

    // Writes every line to the registry, with the hall of fame and the
    // client area's size when they were given, in one write of the file, and
    // drops every value of the file that the program does not use. Returns
    // why the file could not be written, empty when all went well; the lines
    // in memory stay plain.
    QString save();
    // The bytes save() would put into the file, written nowhere.
    QByteArray file_contents() const;

    // The hall of fame's lines, plain, for the next saves; until they are
    // given, a save leaves the file's tables as they are.
    void set_highscore_lines(const QStringList& lines) { highscore_lines_ = lines; }
    void set_client_size(QSize size) { client_size_ = size; }
    void set_full_screen(bool on) { full_screen_ = on; }

    int count() const { return static_cast<int>(lines_.size()); }
    QString line(int n) const;
    void set_line(int n, const QString& text);

    // The line read with the strict conversion; nothing when it is no integer.
    std::optional<int> int_line(int n) const;
    // Lines that have been repaired at load always read as numbers; a line
    // that was changed to text since reads as `fallback`.
    int number(int n, int fallback = 0) const;
    void set_number(int n, int value);

    static std::optional<int> strict_int(const QString& text);
    static QStringList defaults();

    // The size of the main window's client area, kept in the same file beside
    // the lines ("window/size" as "WIDTHxHEIGHT"): nothing when it was never
    // saved or is damaged.
    static std::optional<QSize> load_client_size();
    // Whether the window was full screen at the last close, kept beside the
    // client area's size ("window/fullscreen", 1 or 0): nothing when it was
    // never saved or is damaged.
    static std::optional<bool> load_full_screen();
    // The hall of fame's lines, plain, a missing or damaged one empty;
    // nothing when the file holds no tables.
    static std::optional<QStringList> load_highscore_lines();

    // Every value the settings file holds for the program ("set/1", "hi/29"...);
    // a save drops all others.
    static QStringList known_keys();

    // Where the next save writes: every test aims this at a folder of its own.
    static QString file_name();

private:
    void write_into(platform::SettingsFile& registry) const;
    void transform_lines();
    void repair();

    QStringList lines_;
    std::optional<QStringList> highscore_lines_;
    std::optional<QSize> client_size_;
    std::optional<bool> full_screen_;
};
