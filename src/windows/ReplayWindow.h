#pragma once

#include "engine/GameRecord.h"
#include "media/Theme.h"
#include "session/ReplayView.h"

#include <QWidget>
#include <functional>
#include <memory>

class BoardView;
class QLabel;
class QSlider;
class QToolButton;
class ReplayPlayer;
namespace platform {
class ResourceModule;
}

// A window of its own that shows a recorded game played again (ReplayPlayer)
// on its own board, with the controls of the watching: back, pause and play,
// forward, slower and faster, the start and the end, a slider to any move,
// and which move it stands at. Keys: Space pauses and plays, Right and Left
// step a move, Page Down and Page Up ten, Home and End go to the start and
// the end, + and - change the speed, Escape closes. It scales as the main
// window does.
class ReplayWindow : public QWidget, private ReplayView {
    Q_OBJECT
public:
    using SoundPlayer = std::function<void(Sound sound)>;

    // The pictures come from `library`, the sounds go to `play_sound` (none
    // when empty); the watching starts at `speed` (1 Normal, 2 Fast,
    // 3 Lightning).
    ReplayWindow(QWidget* parent, std::shared_ptr<platform::ResourceModule> library, int speed,
                 SoundPlayer play_sound = {});
    ~ReplayWindow() override;

    // Plays `record` from its start, `name` being whose game it is; a record
    // that cannot be watched is not played, and the window says why.
    void watch(const GameRecord& record, const QString& name);

    // Nothing to watch before watch(); the tests reach the player here.
    const ReplayPlayer* player() const { return player_.get(); }
    ReplayPlayer* player() { return player_.get(); }
    const BoardView& board_view() const { return *board_view_; }
    // The sentence that says why the record cannot be watched; empty while it plays.
    QString refusal_shown() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // ReplayView
    void play_sound(Sound sound) override;
    void game_replaced() override;
    void position_changed() override;

    void build_controls();
    QToolButton* add_button(const QString& text, const char* name, void (ReplayWindow::*command)());
    void show_refusal(bool refused);
    void toggle_pause();
    void step_forward();
    void step_back();
    void go_to_start();
    void go_to_end();
    void go_by(int moves);
    void go_to(int moves);
    void faster();
    void slower();

    media::Theme theme_;
    SoundPlayer play_sound_;
    int speed_;
    std::unique_ptr<ReplayPlayer> player_;
    BoardView* board_view_ = nullptr;
    QWidget* controls_ = nullptr;
    QLabel* refusal_ = nullptr;
    QLabel* position_ = nullptr;
    QLabel* speed_shown_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* pause_ = nullptr;
    QToolButton* forward_ = nullptr;
    QToolButton* slower_ = nullptr;
    QToolButton* faster_ = nullptr;
    QToolButton* start_ = nullptr;
    QToolButton* end_ = nullptr;
    QSlider* moves_ = nullptr;
};
