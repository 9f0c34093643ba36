#pragma once

#include "platform/ImageControl.h"

class Spielklasse;

// One square, on the board or in the preview, with the code of what it shows.
// A click goes to the engine after the control's own click handling.
class TMyImage : public platform::ImageControl {
    Q_OBJECT
public:
    explicit TMyImage(QWidget* parent);

    void Click() override;
    // Shows cursor 1, 2 or 3 of the program's cursor table.
    void showCursor(int number);
    void showDefaultCursor();

    int Tag = 0;         // board index 0..80, or preview slot 0..2
    int color = 0;       // field code 0..89
    int joker_type = 0;  // special kind 0..4
    bool on_board = false;
    bool reachable = false;  // an empty square the selected ball can reach
    Spielklasse* engine = nullptr;

private:
    int cursor_number_ = 0;
};
