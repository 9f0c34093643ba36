#pragma once

#include <QDialog>
#include <functional>

class QFrame;
class QPushButton;
namespace platform {
class ImageControl;
class ResourceModule;
}  // namespace platform

// The window that closes every game. The first one of a run opens centred on
// the screen, every later one at the main window's top left corner.
class Tgame_over : public QDialog {
    Q_OBJECT
public:
    using LibrarySource = std::function<const platform::ResourceModule*()>;

    Tgame_over(QWidget* owner, LibrarySource library);

    QFrame* Bevel1 = nullptr;
    platform::ImageControl* go_logo = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reposition();
    void hideGO();
    void place_at_owner();

    LibrarySource library_;
    bool centred_once_ = false;
};
