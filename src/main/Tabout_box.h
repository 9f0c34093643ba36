#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;
class TForm1;
namespace platform {
class ImageControl;
}

// The About window: the library's title picture beside the version, the
// contact address and the website.
class Tabout_box : public QDialog {
    Q_OBJECT
public:
    explicit Tabout_box(TForm1* owner);

    QFrame* Panel1 = nullptr;
    platform::ImageControl* Image1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rewrite_captions();

    TForm1* owner_;
};
