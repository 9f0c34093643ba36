#pragma once

#include <QDialog>
#include <functional>

class QLabel;
namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

// The window that closes every game, with the game's final score under the
// library's game-over picture. It opens at the main window's top left
// corner, the first one of a run too. Clicks and keys in its first moments
// do not answer it: it opens by itself, over the board the player is clicking.
class GameOverDialog : public QDialog {
    Q_OBJECT
public:
    // The graphics library in use when the window shows.
    using Library = std::function<const platform::ResourceModule*()>;

    GameOverDialog(QWidget* owner, Library library);

    // Shows the end of a game with this score, until the player presses OK.
    void show_end(int score);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void place_at_owner();

    Library library_;
    platform::ImageControl* picture_ = nullptr;
    QLabel* score_label_ = nullptr;
};
