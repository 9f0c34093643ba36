#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// Tells the player that the last game was restored; every click on its
// check box tells the owner whether the notice is to come again.
class GameRestoredNotice : public QDialog {
    Q_OBJECT
public:
    using NoticeSwitch = std::function<void(bool show_again)>;

    GameRestoredNotice(QWidget* owner, NoticeSwitch notice_switch);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

private:
    void Button1Click();
    void CheckBox1Click();

    NoticeSwitch notice_switch_;
};
