#include "main/MainWindow.h"

#include "dialogs/AboutDialog.h"
#include "dialogs/GameOverDialog.h"
#include "dialogs/GraphicsLibraryDialog.h"
#include "dialogs/HighscoresDialog.h"
#include "dialogs/HowToPlayDialog.h"
#include "dialogs/ModeChangeDialog.h"
#include "dialogs/PlayerNameDialog.h"
#include "engine/Game.h"
#include "main/BoardView.h"
#include "platform/Deployment.h"
#include "platform/ImageControl.h"
#include "platform/InstallFolders.h"
#include "platform/MessageBox.h"
#include "platform/UiFont.h"
#include "platform/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QIcon>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
struct AnimationSpeed {
    int move_ms;
    int highlight_ms;
};
constexpr AnimationSpeed kSpeeds[] = {{85, 150}, {50, 100}, {15, 70}};
}  // namespace

MainWindow::MainWindow()
{
    setFont(platform::uiFont());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    setPalette(silver);
    movetimer.setInterval(100);
    highlighttimer.setInterval(150);
    connect(&movetimer, &QTimer::timeout, this, &MainWindow::move);
    connect(&highlighttimer, &QTimer::timeout, this, &MainWindow::highlight_selected);
    build_menu();
    connect_menu();
    build_client_area();
    build_developer_controls();
    // The developer strip lies under the board view, out of sight at every size.
    board_view->raise();
}

MainWindow::~MainWindow() = default;

void MainWindow::build_client_area()
{
    client_ = new QWidget(this);
    client_->setMinimumSize(BoardView::kClientSize);
    client_->setAutoFillBackground(true);
    setCentralWidget(client_);

    board_view = new BoardView(client_);
    auto* fill = new QGridLayout(client_);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(board_view, 0, 0);
    board_view->set_next_caption(builtin_caption());
    connect(board_view, &BoardView::square_clicked, this, &MainWindow::square_clicked);
    connect(board_view, &BoardView::preview_clicked, this, &MainWindow::preview_clicked);
    // The icon and the sound system are not needed for the first picture.
    connect(board_view, &BoardView::first_painted, this, &MainWindow::after_first_paint, Qt::QueuedConnection);
}

void MainWindow::after_first_paint()
{
    load_icon();
    PlaySoundEffect(1);
}

void MainWindow::build_menu()
{
    QMenuBar* bar = menuBar();
    QMenu* game = bar->addMenu(QStringLiteral("&Game"));
    game_menu = game->menuAction();
    New = game->addAction(QStringLiteral("&New Game"));
    New->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Highs = game->addAction(QStringLiteral("See &Highscores"));
    Quit = game->addAction(QStringLiteral("&Quit"));
    Quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* settings = bar->addMenu(QStringLiteral("&Settings"));
    beginner_mode1 = settings->addAction(QStringLiteral("&Difficult Game Mode"));
    beginner_mode1->setStatusTip(QStringLiteral("The game is harder when this field is checked"));
    QMenu* speed = settings->addMenu(QStringLiteral("&Animation Speed"));
    Normal1 = speed->addAction(QStringLiteral("&Normal"));
    Fast1 = speed->addAction(QStringLiteral("&Fast"));
    Lightning1 = speed->addAction(QStringLiteral("L&ightning"));
    CursorSetting = settings->addAction(QStringLiteral("Use Standard Mouse Cursor"));
    AutosaveGame = settings->addAction(QStringLiteral("Autosave Game"));
    Turn_Off_Sound1 = settings->addAction(QStringLiteral("Turn &Sound Off"));
    LoadAdditionalGraphics1 = settings->addAction(QStringLiteral("&Load Additional Graphics"));

    QMenu* help = bar->addMenu(QStringLiteral("&Help"));
    Rules = help->addAction(QStringLiteral("How to &play"));
    Rules->setShortcut(QKeySequence(Qt::Key_F1));
    About = help->addAction(QStringLiteral("&About Orbeline"));

    for (QAction* item : {beginner_mode1, Normal1, Fast1, Lightning1, CursorSetting, AutosaveGame, Turn_Off_Sound1})
        item->setCheckable(true);
}

bool MainWindow::init()
{
    Version = 2.51f;
    LoadSettings();
    check_speed_item(Settings.number(SettingsStore::AnimationSpeed));
    SetAnimationSpeed(Settings.number(SettingsStore::AnimationSpeed));
    if (Settings.number(SettingsStore::StandardCursor) != 0)
        CursorSetting->setChecked(true);
    if (Settings.number(SettingsStore::Autosave) != 0)
        AutosaveGame->setChecked(true);
    if (!OpenGraphicsLibrary())
        return false;
    engine = std::make_unique<Game>(this, Settings.number(SettingsStore::RegularMode, 1) != 0,
                                    Settings.number(SettingsStore::SoundOn, 1) != 0);
    restore_client_size();
    place_window();
    about_box = new AboutDialog(this, {VersionText(), WebsiteText(), EmailText()}, [this] { return library(); });
    ApplySoundSetting();
    if (!engine->regular_mode)
        beginner_mode1->setChecked(true);
    UpdateCaption();
    game_over = new GameOverDialog(
        this, [this] { return library(); }, [this] { return engine->score; });
    board_view->set_standard_cursor(CursorSetting->isChecked());
    board_view->show_game(engine.get(), &theme);
    board_view->setFocus();
    engine->clear_reach();
    engine->random.seedFromClock();
    draw_developer_numbers();
    if (!RestoreSavedGame())
        drop_first_balls();
    movetimer.start();
    highlighttimer.start();
    create_dialogs();
    return true;
}

// The dialogs that live for the whole run beside the main window.
void MainWindow::create_dialogs()
{
    Highscores = new HighscoresDialog(this, *this);
    name_enter = new PlayerNameDialog(this);
    Confirm1 = new ModeChangeDialog(this);
    help_box = new HowToPlayDialog(this, {VersionText(), WebsiteText(), EmailText()});
}

void MainWindow::load_icon()
{
    const QString file = platform::findInstalledFile(QStringLiteral("orbel.ico"));
    if (!file.isEmpty())
        setWindowIcon(QIcon(file));
}

void MainWindow::check_speed_item(int speed)
{
    Normal1->setChecked(speed == 1);
    Fast1->setChecked(speed == 2);
    Lightning1->setChecked(speed == 3);
}

// The size of the last run, never below the client area's own size nor
// beyond the screen.
void MainWindow::restore_client_size()
{
    QSize client = SettingsStore::loadClientSize().value_or(BoardView::kClientSize);
    const int menu = menuBar()->sizeHint().height();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        client = client.boundedTo(screen->availableSize() - QSize(0, menu));
    client = client.expandedTo(BoardView::kClientSize);
    resize(client.width(), client.height() + menu);
    layout()->activate();
}

// A position saved on another monitor layout, or damaged, would show no
// window at all.
void MainWindow::place_window()
{
    const QPoint saved(Settings.number(SettingsStore::WindowLeft), Settings.number(SettingsStore::WindowTop));
    QWidget::move(platform::placeOnScreens(saved, size().expandedTo(sizeHint())));
}

void MainWindow::shutdown()
{
    if (shut_down_)
        return;
    shut_down_ = true;
    // A fetch or a posting under way ends here, with nothing reported later.
    if (Highscores)
        Highscores->cancel_exchange();
    movetimer.stop();
    highlighttimer.stop();
    // A game whose end is on screen is entered as the player would have
    // entered it, under the name typed so far, and leaves the saved game.
    if (engine->game_over_pending())
        record_game_end();
    // Closing can arrive between two frames of a vanish: what is under way
    // ends here, so nothing draws from the library after it is released.
    engine->end_move_and_vanish();
    save_all();
    LibraryModule.reset();
}

void MainWindow::end_on_request()
{
    // While the start-up still looks for a graphics library there is no game to save.
    if (!engine)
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

void MainWindow::save_for_session()
{
    if (engine && !shut_down_)
        save_all();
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

// Settings and highscores share one file: when it cannot be written, one
// message tells the reason.
void MainWindow::save_all()
{
    wait_for_saves();
    Settings.setNumber(SettingsStore::WindowLeft, x());
    Settings.setNumber(SettingsStore::WindowTop, y());
    if (AutosaveGame->isChecked())
        SaveGameToSettings();
    const QString failure = write_profile();
    if (!failure.isEmpty())
        report_save_failure(AutosaveGame->isChecked()
                                ? QStringLiteral("The settings, the game in progress and the highscores")
                                : QStringLiteral("The settings and the highscores"),
                            failure);
}

QString MainWindow::write_profile()
{
    wait_for_saves();
    gather_profile();
    return Settings.save();
}

// Before the highscores window exists the file's tables are left as they are.
void MainWindow::gather_profile()
{
    if (Highscores)
        Settings.setHighscoreLines(Highscores->local_list());
    Settings.setClientSize(board_view->size());
}

void MainWindow::board_at_rest()
{
    if (!AutosaveGame->isChecked() || shut_down_)
        return;
    SaveGameToSettings();
    gather_profile();
    autosave_.start(Settings, this, [this](const QString& failure) { autosave_ended(failure); });
}

void MainWindow::wait_for_saves()
{
    autosave_.wait();
}

// Told once while the failure lasts, not after every move.
void MainWindow::autosave_ended(const QString& failure)
{
    if (failure.isEmpty() || shut_down_) {
        autosave_failure_told_ = false;
        return;
    }
    if (autosave_failure_told_)
        return;
    autosave_failure_told_ = true;
    report_save_failure(settings_and_game(), failure);
}

QString MainWindow::settings_and_game() const
{
    return AutosaveGame->isChecked() ? QStringLiteral("The settings and the game in progress")
                                     : QStringLiteral("The settings");
}

void MainWindow::report_save_failure(const QString& what, const QString& reason)
{
    const QString file = SettingsStore::fileName();
    // Also for the session's log: a program ended by a signal may be gone
    // before anyone reads the box.
    std::fprintf(stderr, "orbeline: %s could not be saved to %s: %s\n", what.toLocal8Bit().constData(),
                 QFile::encodeName(file).constData(), reason.toLocal8Bit().constData());
    platform::showErrorBox(this, QStringLiteral("Orbeline"),
                           QStringLiteral("%1 could not be saved.\n\nFile: %2\nReason: %3").arg(what, file, reason));
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    shutdown();
    event->accept();
}

QString MainWindow::VersionText() const
{
    const long hundredths = std::lround(static_cast<double>(Version) * 100.0);
    QString digits = QString::number(hundredths);
    while (digits.size() < 3)
        digits.prepend('0');
    return digits.left(digits.size() - 2) + '.' + digits.right(2);
}

bool MainWindow::regular_mode() const
{
    return engine->regular_mode;
}

QString MainWindow::EmailText() const
{
    return QStringLiteral("e-mail: ") + Deployment::contactEmail();
}

QString MainWindow::WebsiteText() const
{
    return QStringLiteral("Orbeline Website: ") + Deployment::website();
}

void MainWindow::UpdateCaption()
{
    setWindowTitle(QStringLiteral("Orbeline ") + VersionText());
}

void MainWindow::LoadSettings()
{
    Settings.load();
}

void MainWindow::SaveSettings()
{
    const QString failure = write_profile();
    if (!failure.isEmpty())
        report_save_failure(settings_and_game(), failure);
}

void MainWindow::SetAnimationSpeed(int speed)
{
    if (speed >= 1 && speed <= 3) {
        movetimer.setInterval(kSpeeds[speed - 1].move_ms);
        highlighttimer.setInterval(kSpeeds[speed - 1].highlight_ms);
    }
    Settings.setNumber(SettingsStore::AnimationSpeed, speed);
}

void MainWindow::ApplySoundSetting()
{
    const bool on = Settings.number(SettingsStore::SoundOn) != 0;
    Turn_Off_Sound1->setChecked(!on);
    engine->sound_on = on;
}

void MainWindow::square_changed(int field)
{
    board_view->square_changed(field);
}

void MainWindow::preview_changed(int slot)
{
    board_view->preview_changed(slot);
}

void MainWindow::score_changed(int score)
{
    board_view->score_changed(score);
}

void MainWindow::cursors_changed()
{
    board_view->cursors_changed();
}

bool MainWindow::picture_available(const QString& name)
{
    return theme.require(name, this);
}

void MainWindow::move_refused(int field)
{
    board_view->move_refused(field);
}

void MainWindow::waitVanishFrame()
{
    QThread::msleep(static_cast<unsigned long>(highlighttimer.interval()));
    QCoreApplication::processEvents();
}

void MainWindow::move()
{
    engine->move_step();
}

void MainWindow::highlight_selected()
{
    engine->highlight_tick();
}

// At 256 colours or fewer the whole client area is painted again first.
void MainWindow::square_clicked(int field)
{
    if (ColorDepth() <= 8)
        board_view->repaint();
    engine->square_clicked(field);
}

void MainWindow::preview_clicked()
{
    if (ColorDepth() <= 8)
        board_view->repaint();
    engine->preview_clicked();
}

void MainWindow::drop_first_balls()
{
    for (int i = 0; i < 3; ++i)
        engine->drop_ball();
}

// A game that ends inside a timer tick is shown once the tick has returned.
void MainWindow::game_ended()
{
    game_end_recorded_ = false;
    QTimer::singleShot(0, this, &MainWindow::end_of_game);
}

// Runs once per game: the queued call finds nothing to do when a menu
// command has already shown the end, or while the end is on screen.
void MainWindow::end_of_game()
{
    if (!engine->game_over_pending() || ending_game_)
        return;
    ending_game_ = true;
    show_game_over();
    check_hall_of_fame();
    record_game_end();
    engine->start_new_game();
    ending_game_ = false;
}

void MainWindow::show_game_over()
{
    game_over->move(pos());
    game_over->exec();
}
