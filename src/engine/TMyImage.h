#pragma once

#include "platform/ImageControl.h"

class Spielklasse;

// One square, on the board or in the preview, with the code of what it shows.
class TMyImage : public platform::ImageControl {
    Q_OBJECT
public:
    explicit TMyImage(QWidget* parent);

    int Tag = 0;             // board index 0..80, or preview slot 0..2
    int color = 0;           // field code 0..89
    int joker_type = 0;      // special kind 0..4
    bool on_board = false;
    bool reachable = false;  // an empty square the selected ball can reach
    Spielklasse* engine = nullptr;
};
