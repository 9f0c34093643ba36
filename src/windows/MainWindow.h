#pragma once

#include "media/Theme.h"
#include "session/SessionView.h"
#include "settings/Settings.h"

#include <QMainWindow>
#include <memory>
#include <vector>

class AboutDialog;
class BoardView;
class DeveloperStrip;
class GameOverDialog;
class GameSession;
class GraphicsLibraryDialog;
class HighscoresDialog;
class HowToPlayDialog;
class ModeChangeDialog;
class PlayerNameDialog;
class QAction;
class QFileDialog;
class QLabel;
class ReplayWindow;
class StatisticsDialog;
namespace platform {
class ResourceModule;
}

// The main window: the menus, the client area (the board view, with the
// developer strip out of sight below it when asked for) and its place on the
// screen. It
// opens the graphics library, and shows what the game session asks it to
// show; the session runs the game.
class MainWindow : public QMainWindow, private SessionView {
    Q_OBJECT
public:
    // The developer strip exists only when asked for: a window without it
    // offers nothing that changes the game beyond its moves.
    explicit MainWindow(bool developer_controls = false);
    ~MainWindow() override;

    // Builds the game. False when no graphics library could be opened: the
    // program must then end at once, with nothing saved.
    bool init();
    // Saves everything and lets the library go; runs once, whoever calls it.
    void shutdown();
    // A request from outside to end (SIGTERM, SIGINT, SIGHUP): the program
    // ends as closing the main window ends it, also while a modal window is open.
    void end_on_request();
    // The desktop session is about to end: everything is saved, and the game goes on.
    void save_for_logout();
    // Another start of the program asked for this window: it comes to the
    // front, with a modal window the player has to answer on top of it.
    void bring_to_front();
    // A recorded game (a replay file's bytes) played in a window of its own,
    // `name` being whose game it is; the game in progress goes on untouched.
    // Bytes that hold no replay are refused in a message box (then null).
    ReplayWindow* watch_replay(const QByteArray& replay_bytes, const QString& name);

    GameSession& session() { return *session_; }
    const Settings& settings() const { return settings_; }
    const BoardView& board_view() const { return *board_view_; }
    const platform::ResourceModule* library() const { return library_.get(); }
    int colour_depth() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // SessionView
    void controls_changed() override;
    void move_refused(int square) override;
    void show_game_over(int score) override;
    QString ask_player_name() override;
    void show_hall_of_fame() override;
    void show_new_entry(int rank) override;
    void show_highscores(int new_rank);
    QString offered_player_name() const override;
    bool tell_game_restored() override;
    void report_save_failures(const std::vector<SaveFailure>& failures) override;
    void report_replay_problems(const QStringList& problems) override;
    void report_statistics_problem(const QString& problem) override;

    void build_client_area(bool developer_controls);
    void connect_developer_strip();
    void build_menu();
    QAction* add_action(QMenu* menu, const QString& text, const char* name, void (MainWindow::*command)());
    void create_dialogs();
    void after_first_paint();
    void load_icon();
    void show_settings();
    void restore_client_size();
    void place_window();
    // The client area's size when not full screen.
    QSize windowed_client_size() const;
    void remember_placement();
    void show_mode();
    void escape_pressed();
    void click_square(int square);
    void click_preview();

    // The menu's commands.
    void new_game();
    void undo();
    void redo();
    void show_undo_state();
    void quit();
    void change_mode();
    void set_normal_speed();
    void set_fast_speed();
    void set_lightning_speed();
    void check_speed(int speed);
    void switch_standard_cursor();
    void switch_autosave();
    void switch_sound();
    void show_statistics();
    void switch_full_screen(bool on);
    void load_additional_graphics();
    void show_how_to_play();
    void show_about();

    // The graphics library.
    bool open_graphics_library();
    bool open_remembered_library();
    QString choose_installed_library();
    bool switch_library(const QString& file);
    void use_library(std::shared_ptr<platform::ResourceModule> library);
    // The caption over the preview: the library's own, or else the program's.
    void load_next_caption();

    Settings settings_;
    std::shared_ptr<platform::ResourceModule> library_;
    media::Theme theme_;
    std::unique_ptr<GameSession> session_;
    BoardView* board_view_ = nullptr;
    DeveloperStrip* developer_strip_ = nullptr;

    AboutDialog* about_ = nullptr;
    GameOverDialog* game_over_ = nullptr;
    HighscoresDialog* highscores_ = nullptr;
    PlayerNameDialog* player_name_ = nullptr;
    ModeChangeDialog* mode_change_ = nullptr;
    HowToPlayDialog* how_to_play_ = nullptr;
    GraphicsLibraryDialog* graphics_library_ = nullptr;
    QFileDialog* library_file_ = nullptr;
    StatisticsDialog* statistics_ = nullptr;

    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QAction* difficult_mode_ = nullptr;
    QAction* normal_speed_ = nullptr;
    QAction* fast_speed_ = nullptr;
    QAction* lightning_speed_ = nullptr;
    QAction* standard_cursor_ = nullptr;
    QAction* autosave_ = nullptr;
    QAction* sound_off_ = nullptr;
    QAction* full_screen_ = nullptr;
    QLabel* mode_label_ = nullptr;  // the game mode, at the right of the menu bar

    // Where the window stands when not full screen, kept for the next start.
    QSize windowed_client_size_;
    QPoint windowed_position_;
};
