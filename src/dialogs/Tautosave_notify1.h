#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class SettingsStore;

// Tells the player that the last game was restored; its check box switches
// the notice off for later starts.
class Tautosave_notify1 : public QDialog {
    Q_OBJECT
public:
    Tautosave_notify1(QWidget* owner, SettingsStore& settings);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

private:
    void Button1Click();
    void CheckBox1Click();

    SettingsStore& settings_;
};
