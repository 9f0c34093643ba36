#pragma once

#include "settings/SettingsStore.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

// The program's settings by name. Each of the twenty lines the settings file
// keeps (SettingsStore) has its accessors here; the lines keep their layout,
// flags stay 1 and 0. The hall of fame and the client area's size go to the
// same file in the same write.
class Settings {
public:
    // A game kept between runs, as its four lines hold it; checked when it is restored.
    struct SavedGame {
        QString kinds;
        QString codes;
        QString score;
        QString extra_balls;
    };

    // Reads the file, creating it with the defaults when it is missing.
    void load();
    // One write of the whole file; why it failed, or empty.
    QString save() const;
    // The bytes that write puts into the file.
    QByteArray file_contents() const { return lines_.file_contents(); }

    bool sound_on() const;
    void set_sound_on(bool on);
    QPoint window_position() const;
    void set_window_position(QPoint position);
    bool regular_mode() const;
    void set_regular_mode(bool regular);
    bool warn_low_colour() const;
    void set_warn_low_colour(bool warn);
    // The library the player loaded last; empty when the colour depth chooses.
    QString graphics_library() const;
    void set_graphics_library(const QString& file);
    // 1 Normal, 2 Fast, 3 Lightning; any other number leaves the designed speeds.
    int animation_speed() const;
    void set_animation_speed(int speed);
    bool standard_cursor() const;
    void set_standard_cursor(bool on);
    SavedGame saved_game() const;
    void set_saved_game(const SavedGame& game);
    bool autosave() const;
    void set_autosave(bool on);
    bool show_restore_notice() const;
    void set_show_restore_notice(bool show);

    // The hall of fame's 29 lines, plain; until they are given, a save leaves
    // the file's tables as they are.
    void set_hall_of_fame_lines(const QStringList& lines);
    static std::optional<QStringList> stored_hall_of_fame_lines();
    void set_client_size(QSize size);
    static std::optional<QSize> stored_client_size();
    void set_full_screen(bool on);
    // Whether the window was full screen at the last close; false when the
    // file does not say so plainly.
    static bool stored_full_screen();

    // The twenty lines as they stand, for a look at what a save will write.
    const SettingsStore& lines() const { return lines_; }

private:
    bool flag(SettingsStore::Line line, bool fallback) const;
    void set_flag(SettingsStore::Line line, bool on);

    SettingsStore lines_;
};
