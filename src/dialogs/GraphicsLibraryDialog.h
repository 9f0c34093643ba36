#pragma once

#include <QDialog>
#include <functional>

// Explains where further graphics libraries come from before the file dialog
// opens. The player may go on only when the screen can show a library of
// true colour.
class GraphicsLibraryDialog : public QDialog {
    Q_OBJECT
public:
    using DepthSource = std::function<int()>;

    GraphicsLibraryDialog(QWidget* owner, DepthSource colour_depth);

    // Shows the explanation; true when the player goes on to choose a file.
    bool go_on();

    static QString download_page();

private:
    void have_library();

    DepthSource colour_depth_;
};
