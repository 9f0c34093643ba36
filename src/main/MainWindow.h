#pragma once

#include "dialogs/HighscoresOwner.h"
#include "engine/GameHost.h"
#include "main/BackgroundSave.h"
#include "main/SettingsStore.h"
#include "media/Theme.h"

#include <QMainWindow>
#include <QTimer>
#include <memory>

class BoardView;
class QAction;
class QFileDialog;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
struct RestingBoard;
class Game;
class ModeChangeDialog;
class HighscoresDialog;
class PlayerNameDialog;
class AboutDialog;
class GameOverDialog;
class HowToPlayDialog;
class GraphicsLibraryDialog;
namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

// The main window: it owns the settings, the graphics library, the engine,
// the board view and the two animation timers for the whole run, and turns
// what the engine reports into pictures, sounds and dialogs.
class MainWindow : public QMainWindow, public GameHost, public HighscoresOwner {
    Q_OBJECT
public:
    MainWindow();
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
    void save_for_session();
    // Another start of the program asked for this window: it comes to the
    // front, with a modal window the player has to answer on top of it.
    void bring_to_front();

    // Returns once the save after the last move has reached the disk. Every
    // other save waits for it first, so saves never overtake each other.
    void wait_for_saves();

    QString VersionText() const override;
    QString EmailText() const;
    QString WebsiteText() const;
    void UpdateCaption();

    void LoadSettings();
    void SaveSettings();
    void SetAnimationSpeed(int speed);
    void ApplySoundSetting();
    void ToggleSound();
    void ShowAbout();

    // Menu commands.
    void reset();
    void HighsClick();
    void exit();
    void toggle_beginner_mode();
    void Normal1Click();
    void Fast1Click();
    void Lightning1Click();
    void CursorSettingClick();
    void AutosaveGameClick();
    void Turn_Off_Sound1Click();
    void LoadAdditionalGraphics1Click();
    void RulesClick();
    void AboutClick();

    // The local hall of fame, kept in the registry.
    void load_highscores(HighscoresDialog& window) override;
    void save_highscores();

    // The game in progress, kept in the settings between runs: the game at
    // rest, also in the middle of a move. While the end of a game is on
    // screen, a new game once the end is recorded, else the game as it stood
    // before its end.
    void SaveGameToSettings();
    bool RestoreSavedGame();

    bool OpenGraphicsLibrary();
    int ColorDepth() const override;
    bool regular_mode() const override;
    PlayerNameDialog* name_dialog() override { return name_enter; }
    const platform::ResourceModule* library() const { return LibraryModule.get(); }

    // The end of a game: the game-over window, the hall of fame, a new board.
    void show_game_over();
    void check_hall_of_fame();
    // Enters the finished game's score, when it makes the table, under the
    // name in the name dialog; from then on the game's end is recorded. False
    // while the score makes the table but there is no name to enter it under.
    bool record_game_end();

    // Engine host.
    void square_changed(int field) override;
    void preview_changed(int slot) override;
    void score_changed(int score) override;
    void cursors_changed() override;
    bool picture_available(const QString& name) override;
    void PlaySoundEffect(int sound_nr) override;
    void move_refused(int field) override;
    void waitVanishFrame() override;
    void game_ended() override;
    // With autosave on, the game is saved on a thread of its own.
    void board_at_rest() override;

    // Developer controls, below the visible part of the client area.
    void force_check();
    void Button3Click();
    void Button4Click();

    float Version = 0.0f;
    SettingsStore Settings;
    QTimer movetimer;
    QTimer highlighttimer;
    std::unique_ptr<Game> engine;
    std::shared_ptr<platform::ResourceModule> LibraryModule;
    media::Theme theme;
    BoardView* board_view = nullptr;

    HighscoresDialog* Highscores = nullptr;
    PlayerNameDialog* name_enter = nullptr;
    AboutDialog* about_box = nullptr;
    GameOverDialog* game_over = nullptr;
    ModeChangeDialog* Confirm1 = nullptr;
    HowToPlayDialog* help_box = nullptr;
    GraphicsLibraryDialog* load_libraries = nullptr;
    QFileDialog* OpenDialog1 = nullptr;

    QPushButton* Button1 = nullptr;
    QPushButton* Button3 = nullptr;
    QPushButton* Button4 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    platform::ImageControl* Image1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

    QAction* game_menu = nullptr;
    QAction* New = nullptr;
    QAction* Highs = nullptr;
    QAction* Quit = nullptr;
    QAction* beginner_mode1 = nullptr;
    QAction* Normal1 = nullptr;
    QAction* Fast1 = nullptr;
    QAction* Lightning1 = nullptr;
    QAction* CursorSetting = nullptr;
    QAction* AutosaveGame = nullptr;
    QAction* Turn_Off_Sound1 = nullptr;
    QAction* LoadAdditionalGraphics1 = nullptr;
    QAction* Rules = nullptr;
    QAction* About = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build_client_area();
    void build_menu();
    void build_developer_controls();
    void load_icon();
    void after_first_paint();
    void check_speed_item(int speed);
    void move();
    void highlight_selected();
    void square_clicked(int field);
    void preview_clicked();
    void end_of_game();
    bool open_remembered_library();
    QString choose_installed_library();

    void connect_menu();
    void create_dialogs();
    void drop_first_balls();
    void draw_developer_numbers();
    bool switch_library(const QString& file);
    void use_library(std::shared_ptr<platform::ResourceModule> library);
    static std::vector<QImage> builtin_caption();
    void load_next_caption();

    void show_highscores();
    void forget_website_table();
    void exchange_highscore_tables();

    void restore_client_size();
    void place_window();
    void save_all();
    // Settings, game and tables go to the file in one write, so a crash never
    // finds one without the other. Why the file could not be written, or empty.
    QString write_profile();
    void gather_profile();
    void write_saved_game(const RestingBoard& game);
    void clear_saved_game();
    void autosave_ended(const QString& failure);
    QString settings_and_game() const;
    void report_save_failure(const QString& what, const QString& reason);

    QWidget* client_ = nullptr;
    bool shut_down_ = false;
    bool ending_game_ = false;
    bool game_end_recorded_ = false;
    bool autosave_failure_told_ = false;
    // Last, so that it ends its save before anything it reports to goes away.
    BackgroundSave autosave_;
};
