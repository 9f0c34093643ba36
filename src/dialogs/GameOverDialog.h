#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

// The window that closes every game, with the game's final score under its
// picture. The first one of a run opens centred on the screen, every later
// one at the main window's top left corner.
class GameOverDialog : public QDialog {
    Q_OBJECT
public:
    using LibrarySource = std::function<const platform::ResourceModule*()>;
    // The score of the game that has just ended, asked each time the window opens.
    using ScoreSource = std::function<int()>;

    GameOverDialog(QWidget* owner, LibrarySource library, ScoreSource score);

    QFrame* Bevel1 = nullptr;
    platform::ImageControl* go_logo = nullptr;
    QLabel* score_label = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reposition();
    void hideGO();
    void place_at_owner();

    LibrarySource library_;
    ScoreSource score_;
    bool centred_once_ = false;
};
