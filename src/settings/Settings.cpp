/*
 * Gives typed access to settings that one SettingsStore holds as numbered text lines. Getters and
 * setters work on the lines in memory, and a change reaches the file only with save(). The static
 * stored_ functions read the file itself, so they do not see a value that was set but not yet
 * saved. load() has to come first: until then the store has no lines, number and flag getters give
 * their fallbacks, and setters of lines have no effect.
 */
#include "settings/Settings.h"

namespace {
// Line 11 names the library the player chose; this text lets the colour depth choose.
const QString kDepthChoosesLibrary = QStringLiteral("1");
}  // namespace

void Settings::load()
{
    lines_.load();
}

QString Settings::save() const
{
    // SettingsStore::save is not const, so a copy does the writing. It also carries the hall of
    // fame, client size and full-screen state set so far.
    SettingsStore copy = lines_;
    return copy.save();
}

bool Settings::flag(SettingsStore::Line line, bool fallback) const
{
    // Any integer but 0 counts as on. The fallback is used only when the line holds no integer, as
    // before load(); a damaged line was already repaired to 1 at load.
    return lines_.number(line, fallback ? 1 : 0) != 0;
}

void Settings::set_flag(SettingsStore::Line line, bool on)
{
    lines_.set_number(line, on ? 1 : 0);
}

bool Settings::sound_on() const
{
    return flag(SettingsStore::SoundOn, true);
}

void Settings::set_sound_on(bool on)
{
    set_flag(SettingsStore::SoundOn, on);
}

QPoint Settings::window_position() const
{
    return {lines_.number(SettingsStore::WindowLeft), lines_.number(SettingsStore::WindowTop)};
}

void Settings::set_window_position(QPoint position)
{
    lines_.set_number(SettingsStore::WindowLeft, position.x());
    lines_.set_number(SettingsStore::WindowTop, position.y());
}

bool Settings::regular_mode() const
{
    return flag(SettingsStore::RegularMode, true);
}

void Settings::set_regular_mode(bool regular)
{
    set_flag(SettingsStore::RegularMode, regular);
}

bool Settings::warn_low_colour() const
{
    return flag(SettingsStore::WarnLowColour, true);
}

void Settings::set_warn_low_colour(bool warn)
{
    set_flag(SettingsStore::WarnLowColour, warn);
}

QString Settings::graphics_library() const
{
    const QString file = lines_.line(SettingsStore::GraphicsLibrary);
    // The marker becomes an empty name here, and set_graphics_library turns an empty name back
    // into it, so callers only test for empty.
    return file == kDepthChoosesLibrary ? QString() : file;
}

void Settings::set_graphics_library(const QString& file)
{
    lines_.set_line(SettingsStore::GraphicsLibrary, file.isEmpty() ? kDepthChoosesLibrary : file);
}

int Settings::animation_speed() const
{
    return lines_.number(SettingsStore::AnimationSpeed);
}

void Settings::set_animation_speed(int speed)
{
    lines_.set_number(SettingsStore::AnimationSpeed, speed);
}

bool Settings::standard_cursor() const
{
    return flag(SettingsStore::StandardCursor, false);
}

void Settings::set_standard_cursor(bool on)
{
    set_flag(SettingsStore::StandardCursor, on);
}

Settings::SavedGame Settings::saved_game() const
{
    return {lines_.line(SettingsStore::SavedJokerTypes), lines_.line(SettingsStore::SavedCodes),
            lines_.line(SettingsStore::SavedScore), lines_.line(SettingsStore::SavedExtraBalls)};
}

void Settings::set_saved_game(const SavedGame& game)
{
    // The texts are stored unchecked. Score and extra balls are integer lines, so a text there
    // that is no integer comes back as 1 after the next load.
    lines_.set_line(SettingsStore::SavedJokerTypes, game.kinds);
    lines_.set_line(SettingsStore::SavedCodes, game.codes);
    lines_.set_line(SettingsStore::SavedScore, game.score);
    lines_.set_line(SettingsStore::SavedExtraBalls, game.extra_balls);
}

bool Settings::autosave() const
{
    return flag(SettingsStore::Autosave, true);
}

void Settings::set_autosave(bool on)
{
    set_flag(SettingsStore::Autosave, on);
}

bool Settings::show_restore_notice() const
{
    return flag(SettingsStore::ShowRestoreNotice, true);
}

void Settings::set_show_restore_notice(bool show)
{
    set_flag(SettingsStore::ShowRestoreNotice, show);
}

void Settings::set_hall_of_fame_lines(const QStringList& lines)
{
    lines_.set_highscore_lines(lines);
}

std::optional<QStringList> Settings::stored_hall_of_fame_lines()
{
    return SettingsStore::load_highscore_lines();
}

void Settings::set_client_size(QSize size)
{
    lines_.set_client_size(size);
}

std::optional<QSize> Settings::stored_client_size()
{
    return SettingsStore::load_client_size();
}

void Settings::set_full_screen(bool on)
{
    lines_.set_full_screen(on);
}

bool Settings::stored_full_screen()
{
    return SettingsStore::load_full_screen().value_or(false);
}
