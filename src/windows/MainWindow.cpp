#include "windows/MainWindow.h"

#include "board/BoardView.h"
#include "board/NextCaption.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GameRestoredNotice.h"
#include "dialogs/HighscoresDialog.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "dialogs/StatisticsDialog.h"
#include "engine/ReplayFile.h"
#include "platform/ColourDepth.h"
#include "platform/InstallFolders.h"
#include "platform/MessageBox.h"
#include "platform/ProgramVersion.h"
#include "platform/UiFont.h"
#include "platform/WindowPlacement.h"
#include "protocol/CoreText.h"
#include "session/GameSession.h"
#include "settings/SettingsStore.h"
#include "windows/DeveloperStrip.h"
#include "windows/ReplayWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QIcon>
#include <QMenuBar>
#include <QScreen>
#include <cstdlib>

MainWindow::MainWindow(bool developer_controls)
{
    setFont(platform::ui_font());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(silver);
    build_menu();
    build_client_area(developer_controls);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_client_area(bool developer_controls)
{
    auto* client = new QWidget(this);
    client->setMinimumSize(BoardView::kClientSize);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    if (developer_controls)
        developer_strip_ = new DeveloperStrip(client);
    board_view_ = new BoardView(client);
    auto* fill = new QGridLayout(client);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(board_view_, 0, 0);
    // The developer strip lies under the board view, out of sight at every size.
    board_view_->raise();
    board_view_->set_next_caption(next_caption_sizes(nullptr));
    connect(board_view_, &BoardView::square_clicked, this, &MainWindow::click_square);
    connect(board_view_, &BoardView::preview_clicked, this, &MainWindow::click_preview);
    connect(board_view_, &BoardView::selection_dropped, this, &MainWindow::escape_pressed);
    // The icon and the sound system are not needed for the first picture.
    connect(board_view_, &BoardView::first_painted, this, &MainWindow::after_first_paint, Qt::QueuedConnection);
}

bool MainWindow::init()
{
    const BackgroundSave::Failures unfinished = BackgroundSave::finish_interrupted_save();
    settings_.load();
    if (!open_graphics_library())
        return false;
    session_ = std::make_unique<GameSession>(settings_, static_cast<SessionView&>(*this));
    session_->set_library(library_);
    connect_developer_strip();
    restore_client_size();
    place_window();
    // Shown full screen at once, as the last run ended.
    if (Settings::stored_full_screen())
        setWindowState(windowState() | Qt::WindowFullScreen);
    create_dialogs();
    show_settings();
    setWindowTitle(QStringLiteral("Orbeline ") + platform::program_version_text());
    board_view_->show_game(&session_->game(), &theme_);
    // One hop from the game to the view that draws it.
    connect(session_.get(), &GameSession::shown_changed, board_view_, &BoardView::game_changed);
    board_view_->setFocus();
    if (developer_strip_)
        developer_strip_->draw_numbers(session_->game().model().ball_count);
    session_->tell_unfinished_save(unfinished);
    session_->start();
    return true;
}

void MainWindow::connect_developer_strip()
{
    if (!developer_strip_)
        return;
    connect(developer_strip_, &DeveloperStrip::add_points_requested, session_.get(),
            &GameSession::developer_add_points);
    connect(developer_strip_, &DeveloperStrip::mirror_requested, session_.get(), &GameSession::developer_mirror);
    connect(developer_strip_, &DeveloperStrip::count_requested, this,
            [this] { developer_strip_->show_ball_count(session_->developer_count_balls()); });
}

// The dialogs that live for the whole run beside the main window.
void MainWindow::create_dialogs()
{
    const auto library = [this] { return library_.get(); };
    about_ = new AboutDialog(this, ProgramTexts::current(), library);
    game_over_ = new GameOverDialog(this, library);
    player_name_ = new PlayerNameDialog(this);
    highscores_ = new HighscoresDialog(this, *player_name_, [this] { return session_->game().model().regular_mode; });
    mode_change_ = new ModeChangeDialog(this);
    how_to_play_ = new HowToPlayDialog(this, ProgramTexts::current());
    statistics_ = new StatisticsDialog(this);
    connect(statistics_, &StatisticsDialog::reset_confirmed, this, [this] {
        session_->reset_statistics();
        statistics_->show_numbers(session_->statistics());
    });
}

// The menu's check marks and the board's cursor as the settings have them.
void MainWindow::show_settings()
{
    check_speed(settings_.animation_speed());
    standard_cursor_->setChecked(settings_.standard_cursor());
    autosave_->setChecked(settings_.autosave());
    sound_off_->setChecked(!settings_.sound_on());
    difficult_mode_->setChecked(!settings_.regular_mode());
    show_mode();
    board_view_->set_standard_cursor(settings_.standard_cursor());
}

void MainWindow::after_first_paint()
{
    load_icon();
    session_->play_sound(Sound::Drop);
    // Some window managers take no state from a window before it is mapped:
    // it is asked for once more, now that the window is on screen.
    if (isFullScreen() && screen() && geometry() != screen()->geometry()) {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setWindowState(windowState() | Qt::WindowFullScreen);
    }
}

void MainWindow::load_icon()
{
    const QString file = platform::find_installed_file(QStringLiteral("orbel.ico"));
    if (!file.isEmpty())
        setWindowIcon(QIcon(file));
}

// The size of the last run, never below the client area's own size nor
// beyond the screen.
void MainWindow::restore_client_size()
{
    QSize client = Settings::stored_client_size().value_or(BoardView::kClientSize);
    const int menu = menuBar()->sizeHint().height();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        client = client.boundedTo(screen->availableSize() - QSize(0, menu));
    client = client.expandedTo(BoardView::kClientSize);
    resize(client.width(), client.height() + menu);
    layout()->activate();
    windowed_client_size_ = client;
}

// A position saved on another monitor layout, or damaged, would show no
// window at all.
void MainWindow::place_window()
{
    move(platform::place_on_screens(settings_.window_position(), size().expandedTo(sizeHint())));
    windowed_position_ = pos();
}

QSize MainWindow::windowed_client_size() const
{
    return isFullScreen() ? windowed_client_size_ : board_view_->size();
}

// A window closed full screen comes back full screen, and leaves it for the
// size and place it had before.
void MainWindow::remember_placement()
{
    settings_.set_window_position(isFullScreen() ? windowed_position_ : pos());
    settings_.set_client_size(windowed_client_size());
    settings_.set_full_screen(isFullScreen());
}

int MainWindow::colour_depth() const
{
    return platform::colour_depth(this);
}

// At 256 colours or fewer the whole client area is painted again first.
void MainWindow::click_square(int square)
{
    if (colour_depth() <= 8)
        board_view_->repaint();
    session_->click_square(square);
}

void MainWindow::click_preview()
{
    if (colour_depth() <= 8)
        board_view_->repaint();
    session_->click_preview();
}

void MainWindow::shutdown()
{
    if (!session_ || session_->shut_down())
        return;
    // A fetch or a posting under way ends here, with nothing reported later.
    highscores_->cancel_exchange();
    // A watched game stops with the game; its window goes with the main window.
    for (ReplayWindow* watching : findChildren<ReplayWindow*>(Qt::FindDirectChildrenOnly))
        watching->close();
    remember_placement();
    session_->shutdown();
    library_.reset();
}

void MainWindow::end_on_request()
{
    // While the start-up still looks for a graphics library there is no game to save.
    if (!session_)
        std::_Exit(EXIT_SUCCESS);
    if (!QApplication::activeModalWidget()) {
        close();
        return;
    }
    // A modal window's caller would go on after it returns, and could change
    // or save the game after it was saved: the program ends right here.
    shutdown();
    std::_Exit(EXIT_SUCCESS);
}

void MainWindow::save_for_logout()
{
    if (!session_)
        return;
    remember_placement();
    session_->save_for_logout();
}

void MainWindow::bring_to_front()
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

ReplayWindow* MainWindow::watch_replay(const QByteArray& replay_bytes, const QString& name)
{
    const replay_file::ReadResult read = replay_file::read(core_text::view_of(replay_bytes));
    if (!read.record) {
        platform::show_error_box(this, tr("Watch"),
                                 tr("This recorded game cannot be watched: %1.").arg(core_text::to_qt(read.problem)));
        return nullptr;
    }
    auto* window = new ReplayWindow(this, library_, settings_.animation_speed(), [this](Sound sound) {
        if (session_ && !session_->shut_down())
            session_->play_sound(sound);
    });
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->watch(*read.record, name);
    window->show();
    window->activateWindow();
    return window;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    shutdown();
    event->accept();
}

// The desktop may end full screen by itself: the menu's check mark follows.
void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange && full_screen_)
        full_screen_->setChecked(isFullScreen());
    QMainWindow::changeEvent(event);
}

void MainWindow::controls_changed()
{
    board_view_->controls_changed();
    show_undo_state();
}

void MainWindow::move_refused(int square)
{
    board_view_->move_refused(square);
}

void MainWindow::show_game_over(int score)
{
    game_over_->show_end(score);
}

QString MainWindow::ask_player_name()
{
    return player_name_->ask_name();
}

void MainWindow::show_hall_of_fame()
{
    show_highscores(0);
}

void MainWindow::show_new_entry(int rank)
{
    show_highscores(rank);
}

// Watch, chosen on an entry or on a verified website row, closes the
// highscores window and plays the game in a window of its own.
void MainWindow::show_highscores(int new_rank)
{
    highscores_->show_tables(session_->hall_of_fame(), session_->kept_games(), new_rank);
    if (const std::optional<HighscoresDialog::WebsiteReplay> website = highscores_->website_replay_to_watch()) {
        watch_replay(website->replay, website->name);
        return;
    }
    const std::optional<HighscoresDialog::LocalEntry> entry = highscores_->entry_to_watch();
    if (!entry)
        return;
    const local_table::Table& table
        = entry->selected_table ? session_->hall_of_fame().selected : session_->hall_of_fame().other;
    if (const std::optional<HallOfFameReplays::KeptReplay> replay
        = session_->replay_of_entry(entry->selected_table, entry->rank))
        watch_replay(replay->bytes, table[static_cast<std::size_t>(entry->rank - 1)].name);
}

QString MainWindow::offered_player_name() const
{
    return player_name_->offered_name();
}

// A tick of the check box reaches the settings at once, so a program ended
// over the notice keeps it.
bool MainWindow::tell_game_restored()
{
    GameRestoredNotice notice(this);
    connect(&notice, &GameRestoredNotice::show_again_changed, this,
            [this](bool show_again) { settings_.set_show_restore_notice(show_again); });
    notice.exec();
    return notice.show_again();
}

void MainWindow::report_save_failures(const std::vector<SaveFailure>& failures)
{
    QStringList texts;
    for (const SaveFailure& failure : failures)
        texts << tr("%1 could not be saved.\n\nFile: %2\nReason: %3")
                     .arg(failure.what, QDir::toNativeSeparators(failure.file), failure.reason);
    platform::show_error_box(this, QStringLiteral("Orbeline"), texts.join(QStringLiteral("\n\n")));
}

void MainWindow::report_replay_problems(const QStringList& problems)
{
    platform::show_error_box(this, QStringLiteral("Orbeline"), problems.join(QStringLiteral("\n\n")));
}

void MainWindow::report_statistics_problem(const QString& problem)
{
    platform::show_error_box(this, QStringLiteral("Orbeline"), problem);
}
