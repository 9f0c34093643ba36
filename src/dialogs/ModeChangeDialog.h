#pragma once

#include <QDialog>

class QPushButton;

// Asks before a change of game mode restarts the game: "Yes" gives 2, "No"
// and every other way out (Escape, the title bar's close) give 1, because a
// slip must not end the game in progress. Return presses the focused button.
class ModeChangeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kNo = 1;
    static constexpr int kYes = 2;

    explicit ModeChangeDialog(QWidget* owner);

    // Shows the question; true only for a plain "Yes".
    bool confirmed();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* yes_button_ = nullptr;
};
