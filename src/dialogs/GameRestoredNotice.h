#pragma once

#include <QDialog>

class QCheckBox;

// Tells the player that the last game was restored, with a check box that
// asks not to be told again.
class GameRestoredNotice : public QDialog {
    Q_OBJECT
public:
    explicit GameRestoredNotice(QWidget* owner);

    // After the notice has been shown: whether it is to come again next time.
    bool show_again() const;

signals:
    // The player ticked or cleared the check box.
    void show_again_changed(bool show_again);

private:
    QCheckBox* dont_tell_again_ = nullptr;
};
