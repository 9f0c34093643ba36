#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

// Explains where further graphics libraries come from before the file dialog
// opens. Ends with 1 only when the screen can show a library of true colour.
class GraphicsLibraryDialog : public QDialog {
    Q_OBJECT
public:
    using DepthSource = std::function<int()>;

    GraphicsLibraryDialog(QWidget* owner, DepthSource color_depth);

    static QString download_page();

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();

    DepthSource color_depth_;
};
