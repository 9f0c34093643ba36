#pragma once

#include <QDialog>

class QCheckBox;

// Warns once per start that the screen shows 256 colours or fewer.
class ColourDepthWarning : public QDialog {
    Q_OBJECT
public:
    explicit ColourDepthWarning(QWidget* owner);

    // After the warning has been shown: whether it is to come again next time.
    bool warn_again() const;

private:
    QCheckBox* never_again_ = nullptr;
};
