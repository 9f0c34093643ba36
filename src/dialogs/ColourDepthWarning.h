#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// Warns once per start that the screen shows 256 colours or fewer.
class ColourDepthWarning : public QDialog {
    Q_OBJECT
public:
    explicit ColourDepthWarning(QWidget* owner);

    QPushButton* Button1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;

private:
    void Button1Click();
};
