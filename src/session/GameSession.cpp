#include "session/GameSession.h"

#include "engine/Assert.h"
#include "engine/BallCharacters.h"
#include "engine/GameReplay.h"
#include "engine/LibraryNames.h"
#include "engine/ReplayFile.h"
#include "platform/DataFolder.h"
#include "platform/FileReplacement.h"
#include "platform/ProgramVersion.h"
#include "platform/RegularFile.h"
#include "platform/ResourceModule.h"
#include "platform/SoundOutput.h"
#include "protocol/CoreText.h"
#include "session/AnimationSpeed.h"
#include "session/SavedGameText.h"
#include "session/SessionView.h"
#include "settings/Settings.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <utility>

namespace {
Settings::SavedGame saved_lines(const RestingBoard& game)
{
    Settings::SavedGame lines;
    for (const Square& square : game.squares) {
        lines.kinds += kind_digit(square.kind);
        lines.codes += QString::number(square.colour);
    }
    lines.score = QString::number(game.score);
    lines.extra_balls = QString::number(game.extra_balls);
    return lines;
}
}  // namespace

GameSession::GameSession(Settings& settings, SessionView& view)
    : settings_(settings), view_(view), game_(this, settings.regular_mode(), settings.sound_on())
{
    move_timer_.setInterval(kDesignedSpeed.move_ms);
    animation_timer_.setInterval(kDesignedSpeed.animation_ms);
    connect(&move_timer_, &QTimer::timeout, this, [this] { game_.move_step(); });
    connect(&animation_timer_, &QTimer::timeout, this, [this] { game_.animation_tick(); });
    set_animation_speed(settings_.animation_speed());
}

GameSession::~GameSession() = default;

void GameSession::set_library(std::shared_ptr<const platform::ResourceModule> library)
{
    library_ = std::move(library);
}

void GameSession::start()
{
    load_hall_of_fame();
    load_statistics();
    if (!restore_saved_game())
        game_.start_first_game();
    move_timer_.start();
    animation_timer_.start();
}

void GameSession::tell_unfinished_save(const BackgroundSave::Failures& failures)
{
    report_save_failures(tr("The settings, the game in progress and the highscores"), failures);
}

// A value that is missing, not a string, or not a well-formed entry is a
// damaged line: the table keeps its other entries and takes defaults in its place.
void GameSession::load_hall_of_fame()
{
    if (const std::optional<QStringList> lines = Settings::stored_hall_of_fame_lines())
        hall_of_fame_ = local_table::Tables::from_lines(*lines);
    const GameMode selected = settings_.regular_mode() ? GameMode::Regular : GameMode::Difficult;
    hall_of_fame_replays_
        = HallOfFameReplays::load(BackgroundSave::replays_folder(), hall_of_fame_, selected,
                                  [](const GameRecord& record) { return core_text::to_qt(GameReplay::check(record)); });
    report_replay_problems();
}

QString GameSession::statistics_file()
{
    return platform::data_file(QStringLiteral("statistics.txt"));
}

// A damaged file is told and left until the next game's end writes it anew;
// the game goes on meanwhile.
void GameSession::load_statistics()
{
    const QString file = statistics_file();
    const QString name = QFileInfo(file).fileName();
    platform::remove_scratch_files(QFileInfo(file).absolutePath(), [&](const QString& n) { return n == name; });
    StatisticsLoaded loaded = GameStatistics::load(file);
    statistics_ = loaded.statistics;
    if (loaded.problem.isEmpty())
        return;
    std::fprintf(stderr, "orbeline: %s\n", loaded.problem.toLocal8Bit().constData());
    view_.report_statistics_problem(loaded.problem);
}

// A saved game that fails any test is left alone and a new game begins. A
// score or a count of owed balls of 5000 or more is this program's own only
// when the record saved with it leads to exactly that game.
bool GameSession::restore_saved_game()
{
    if (!settings_.autosave())
        return false;
    const Settings::SavedGame saved = settings_.saved_game();
    if (!is_kind_string(saved.kinds) || !is_board_string(saved.codes))
        return false;
    const bool within_limits = is_score_string(saved.score) && is_score_string(saved.extra_balls);
    const std::optional<int> score = SettingsStore::strict_int(saved.score);
    const std::optional<int> extra_balls = SettingsStore::strict_int(saved.extra_balls);
    if (!is_digit_string(saved.score) || !is_digit_string(saved.extra_balls) || !score || !extra_balls)
        return false;
    RestingBoard board;
    for (int n = 0; n < board::kSquares; ++n) {
        board.squares[n].kind = saved_kind(saved.kinds[n]);
        board.squares[n].colour = saved_colour(saved.codes[n]);
    }
    board.score = *score;
    board.extra_balls = *extra_balls;
    const std::optional<SavedRecord> record = saved_record_leading_to(board);
    if (!within_limits && !record)
        return false;
    game_.restore(board);
    if (record)
        game_.continue_record(record->record, record->replayed);
    // Cleared here only: the file keeps the game until the next save writes
    // the game as it then stands, so a crash before that loses nothing.
    settings_.set_saved_game({});
    if (settings_.show_restore_notice())
        settings_.set_show_restore_notice(view_.tell_game_restored());
    return true;
}

// The record saved with the game, when it leads to exactly the restored
// game; with any other the restored game begins its record from itself.
std::optional<GameSession::SavedRecord> GameSession::saved_record_leading_to(const RestingBoard& restored) const
{
    const platform::RegularFileRead file
        = platform::read_regular_file(BackgroundSave::record_file(), replay_file::kMaxBytes);
    if (!file.bytes)
        return std::nullopt;
    const replay_file::ReadResult saved = replay_file::read(core_text::view_of(*file.bytes));
    if (!saved.record || !saved.record->replayable
        || (saved.record->mode == GameMode::Regular) != game_.model().regular_mode)
        return std::nullopt;
    GameReplay replay(*saved.record);
    while (replay.play_next()) {}
    const RestingBoard replayed = replay.resting_board();
    if (!replay.problem().empty() || replay.game_over() || replayed.score != restored.score
        || replayed.extra_balls != restored.extra_balls
        || ball_characters::line_of(replayed.squares) != ball_characters::line_of(restored.squares))
        return std::nullopt;
    return SavedRecord{*saved.record, replay.model()};
}

void GameSession::shutdown()
{
    if (shut_down_)
        return;
    shut_down_ = true;
    move_timer_.stop();
    animation_timer_.stop();
    // A game whose end is on screen is entered as the player would have
    // entered it, under the name typed so far, and leaves the saved game.
    if (game_.game_over_pending()) {
        record_game_end(view_.offered_player_name());
        count_finished_game();
    }
    // Closing can arrive between two frames of a vanish: what is under way
    // ends here, so nothing draws from the library after it is released.
    game_.come_to_rest();
    save_all();
    library_.reset();
}

void GameSession::save_for_logout()
{
    if (!shut_down_)
        save_all();
}

void GameSession::wait_for_saves()
{
    autosave_.wait();
}

void GameSession::click_square(int square)
{
    game_.click_square(square);
}

void GameSession::click_preview()
{
    game_.click_preview();
}

void GameSession::drop_selection()
{
    game_.drop_selection();
}

std::optional<HallOfFameReplays::KeptReplay> GameSession::replay_of_entry(bool selected_table, int rank)
{
    return replay_for(mode_of(selected_table), rank);
}

std::optional<HallOfFameReplays::KeptReplay> GameSession::replay_for(GameMode mode, int rank)
{
    std::optional<HallOfFameReplays::KeptReplay> replay = hall_of_fame_replays_.replay_for(mode, rank);
    report_replay_problems();
    return replay;
}

GameMode GameSession::mode_of(bool selected_table) const
{
    const bool regular = game_.model().regular_mode == selected_table;
    return regular ? GameMode::Regular : GameMode::Difficult;
}

KeptGames GameSession::kept_games()
{
    KeptGames games;
    for (int rank = 1; rank <= local_table::kEntries; ++rank) {
        const auto index = static_cast<std::size_t>(rank - 1);
        games.selected_replay[index] = hall_of_fame_replays_.has_replay(mode_of(true), rank);
        games.other_replay[index] = hall_of_fame_replays_.has_replay(mode_of(false), rank);
    }
    games.selected_game = [this](int rank) { return replay_of_entry(true, rank); };
    return games;
}

// Each problem is told once: the replay is not kept for its entry from then on.
void GameSession::report_replay_problems()
{
    const QStringList problems = hall_of_fame_replays_.take_problems();
    if (problems.isEmpty())
        return;
    for (const QString& problem : problems)
        std::fprintf(stderr, "orbeline: %s\n", problem.toLocal8Bit().constData());
    view_.report_replay_problems(problems);
}

void GameSession::undo()
{
    if (!game_.has_move_to_take_back())
        return;
    undo_waiting_ = game_.shown().busy();
    if (!undo_waiting_)
        game_.undo();
}

void GameSession::redo()
{
    if (!game_.has_move_to_make_again())
        return;
    redo_waiting_ = game_.shown().busy();
    if (!redo_waiting_)
        game_.redo();
}

void GameSession::new_game()
{
    undo_waiting_ = false;
    redo_waiting_ = false;
    ending_by_command_ = true;
    game_.end_game();
    ending_by_command_ = false;
    end_of_game();
}

void GameSession::change_mode()
{
    undo_waiting_ = false;
    redo_waiting_ = false;
    game_.set_regular_mode(!game_.model().regular_mode);
    settings_.set_regular_mode(game_.model().regular_mode);
    ending_by_command_ = true;
    game_.end_game();
    ending_by_command_ = false;
    end_of_game();
    hall_of_fame_.exchange();
    hall_of_fame_replays_.exchange();
    save_settings(settings_and_game());
}

void GameSession::set_animation_speed(int speed)
{
    if (is_chosen_speed(speed)) {
        move_timer_.setInterval(animation_speed(speed).move_ms);
        animation_timer_.setInterval(animation_speed(speed).animation_ms);
    }
    settings_.set_animation_speed(speed);
}

void GameSession::set_sound_on(bool on)
{
    settings_.set_sound_on(on);
    game_.set_sound_on(on);
}

void GameSession::set_autosave(bool on)
{
    settings_.set_autosave(on);
}

void GameSession::pause()
{
    move_timer_.stop();
    animation_timer_.stop();
}

void GameSession::resume()
{
    move_timer_.start();
    animation_timer_.start();
}

void GameSession::hold_ticks(bool held)
{
    move_timer_.blockSignals(held);
    animation_timer_.blockSignals(held);
}

void GameSession::developer_add_points()
{
    game_.add_points(6);
}

void GameSession::developer_mirror()
{
    game_.mirror_board();
}

int GameSession::developer_count_balls()
{
    return game_.recount_balls();
}

void GameSession::game_changed(const AnimationStep& step)
{
    if (step.shows_change())
        emit shown_changed();
}

void GameSession::controls_changed()
{
    view_.controls_changed();
}

void GameSession::move_refused(int square)
{
    view_.move_refused(square);
}

void GameSession::play_sound_effect(Sound sound)
{
    play_sound(sound);
}

void GameSession::play_sound(Sound sound)
{
    ORBELINE_ASSERT(sound == Sound::Drop || sound == Sound::Row || sound == Sound::Refusal);
    if (!game_.sound_on())
        return;
    const auto wave = library_ ? library_->wave(core_text::to_qt(library_names::sound(sound))) : std::nullopt;
    if (wave)
        platform::SoundOutput::instance().play(*wave);
    else
        QApplication::beep();
}

// A game that ends inside a timer tick is shown once the tick has returned.
// The last save has entered the end already.
void GameSession::game_ended()
{
    if (shut_down_)
        return;
    game_end_recorded_ = false;
    game_counted_ = false;
    ended_on_full_board_ = !ending_by_command_;
    QTimer::singleShot(0, this, &GameSession::end_of_game);
}

// Runs once per game: the queued call finds nothing to do when a menu
// command has already shown the end, or while the end is on screen.
void GameSession::end_of_game()
{
    if (!game_.game_over_pending() || ending_game_ || shut_down_)
        return;
    ending_game_ = true;
    view_.show_game_over(game_.model().score);
    enter_hall_of_fame();
    record_game_end(QString());
    count_finished_game();
    game_.start_new_game();
    ending_game_ = false;
}

void GameSession::enter_hall_of_fame()
{
    game_end_recorded_ = false;
    const int rank = hall_of_fame_.rank_for(game_.model().score);
    if (rank == 0)
        return;
    const bool entered = record_game_end(view_.ask_player_name());
    save_settings(tr("The highscores"));
    view_.show_new_entry(entered ? rank : 0);
}

// The finished game's score enters the table, when it makes it, under
// `name`; from then on the end is recorded. False while the score makes the
// table but there is no name to enter it under.
bool GameSession::record_game_end(const QString& name)
{
    if (game_end_recorded_)
        return true;
    const int rank = hall_of_fame_.rank_for(game_.model().score);
    if (rank != 0) {
        const QString entered = local_table::single_line(name).left(local_table::kNameLength);
        if (entered.isEmpty())
            return false;
        hall_of_fame_.insert(rank, local_table::Entry{game_.model().score, entered});
        hall_of_fame_replays_.insert(rank, hall_of_fame_.selected[rank - 1], replay_of_game());
    }
    game_end_recorded_ = true;
    return true;
}

// Once per game, as its end is recorded. A game the developer controls
// changed, or one in which no move stands, is not counted.
void GameSession::count_finished_game()
{
    if (std::exchange(game_counted_, true))
        return;
    const GameRecord record = game_.record();
    const auto moves = static_cast<int>(GameReplay::standing_moves(record.steps).size());
    if (!record.moves_alone() || moves == 0)
        return;
    statistics_.add({record.mode, game_.model().score, moves, ended_on_full_board_});
    save_statistics();
}

void GameSession::reset_statistics()
{
    statistics_.reset();
    statistics_failure_told_ = false;
    save_statistics();
}

// Told once while the failure lasts, not at every game's end.
void GameSession::save_statistics()
{
    const QString file = statistics_file();
    const QString reason = statistics_.save(file);
    if (reason.isEmpty()) {
        statistics_failure_told_ = false;
        return;
    }
    if (std::exchange(statistics_failure_told_, true))
        return;
    const QString what = tr("The statistics");
    std::fprintf(stderr, "orbeline: %s could not be saved to %s: %s\n", what.toLocal8Bit().constData(),
                 QFile::encodeName(file).constData(), reason.toLocal8Bit().constData());
    view_.report_save_failures({{what, file, reason}});
}

// The game the next start finds: the game at rest; while a game's end is on
// screen, a new game once the end is recorded, else the game as it stood
// before its end.
void GameSession::save_game_to_settings()
{
    if (!game_.game_over_pending())
        settings_.set_saved_game(saved_lines(game_.resting_board()));
    else if (game_end_recorded_)
        settings_.set_saved_game({});
    else
        settings_.set_saved_game(saved_lines(game_.board_before_end()));
}

// Settings and highscores share one file: when it cannot be written, one
// message tells the reason.
void GameSession::save_all()
{
    report_save_failures(settings_.autosave() ? tr("The settings, the game in progress and the highscores")
                                              : tr("The settings and the highscores"),
                         write_settings());
}

// With autosave on, the game goes with the tables: at the end of a game the
// entry and the finished game's leaving the saved game are one write.
void GameSession::save_settings(const QString& what_failed)
{
    report_save_failures(what_failed, write_settings());
}

BackgroundSave::Failures GameSession::write_settings()
{
    wait_for_saves();
    gather_settings();
    return BackgroundSave::save(settings_, record_to_save(), hall_of_fame_replays_);
}

// The record of the game in progress goes with it; while a game's end is on
// screen the saved game is not the one the record leads to, and no record is
// written.
std::optional<QByteArray> GameSession::record_to_save() const
{
    if (!settings_.autosave() || game_.game_over_pending())
        return std::nullopt;
    return replay_of_game();
}

// Also for a game that cannot be replayed: the file says so.
QByteArray GameSession::replay_of_game() const
{
    GameRecord record = game_.record();
    record.program_version = core_text::from_qt(platform::program_version_text());
    return core_text::bytes_of(replay_file::write(record));
}

void GameSession::gather_settings()
{
    if (settings_.autosave())
        save_game_to_settings();
    settings_.set_hall_of_fame_lines(hall_of_fame_.lines());
}

void GameSession::board_at_rest()
{
    if (undo_waiting_) {
        undo_waiting_ = false;
        if (game_.undo())
            return;  // which reports the board at rest again
    }
    if (redo_waiting_) {
        redo_waiting_ = false;
        if (game_.redo())
            return;
    }
    if (!settings_.autosave() || shut_down_)
        return;
    gather_settings();
    autosave_.start(settings_, record_to_save(), hall_of_fame_replays_, this,
                    [this](const BackgroundSave::Failures& failures) { autosave_ended(failures); });
}

// Told once while the failure lasts, not after every move.
void GameSession::autosave_ended(const BackgroundSave::Failures& failures)
{
    if (failures.empty() || shut_down_) {
        autosave_failure_told_ = false;
        return;
    }
    if (autosave_failure_told_)
        return;
    autosave_failure_told_ = true;
    report_save_failures(settings_and_game(), failures);
}

QString GameSession::settings_and_game() const
{
    return settings_.autosave() ? tr("The settings and the game in progress") : tr("The settings");
}

// `settings` says what the settings file holds at this save. Of each part
// of the save the first file that failed is told.
void GameSession::report_save_failures(const QString& settings, const BackgroundSave::Failures& failures)
{
    std::vector<SessionView::SaveFailure> told;
    std::vector<BackgroundSave::Failure::Part> parts;
    for (const BackgroundSave::Failure& failure : failures) {
        if (std::find(parts.begin(), parts.end(), failure.part) != parts.end())
            continue;
        parts.push_back(failure.part);
        told.push_back({part_text(failure.part, settings), failure.file, failure.reason});
        // Also for the session's log: a program ended by a signal may be gone
        // before anyone reads the box.
        std::fprintf(stderr, "orbeline: %s could not be saved to %s: %s\n", told.back().what.toLocal8Bit().constData(),
                     QFile::encodeName(failure.file).constData(), failure.reason.toLocal8Bit().constData());
    }
    if (told.empty())
        return;
    // The saves after every move then say nothing more while the failure lasts.
    autosave_failure_told_ = true;
    view_.report_save_failures(told);
}

QString GameSession::part_text(BackgroundSave::Failure::Part part, const QString& settings)
{
    switch (part) {
    case BackgroundSave::Failure::Part::Settings: return settings;
    case BackgroundSave::Failure::Part::Record: return tr("The record of the game in progress");
    case BackgroundSave::Failure::Part::HallOfFameReplays: return tr("The replays of the highscores");
    case BackgroundSave::Failure::Part::LastSave: return tr("The last save");
    }
    return settings;
}
