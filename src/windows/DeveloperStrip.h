#pragma once

#include <QWidget>

class QPushButton;
namespace platform {
class ImageControl;
}

// The developer controls, below the part of the client area the window
// shows, so players never see them: a button that adds points, one that
// exchanges the halves of the board, one that counts the balls again, and
// the numbers of the squares in a scroll box.
class DeveloperStrip : public QWidget {
    Q_OBJECT
public:
    explicit DeveloperStrip(QWidget* parent);

    // The count the last recount found, as the button's caption.
    void show_ball_count(int count);
    // The ball count at the top, then the numbers 1 to 81 one below the
    // other; drawn when the strip is first looked at.
    void draw_numbers(int ball_count);

signals:
    void add_points_requested();
    void mirror_requested();
    void count_requested();

private:
    QPushButton* count_button_ = nullptr;
    platform::ImageControl* numbers_ = nullptr;
};
