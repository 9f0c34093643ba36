#pragma once

#include <QString>

class THighscores;
class Tname_enter;

// What the highscores window needs of the window that owns it: the game
// mode, the lines that head a posting, the name dialog and the stored tables.
class HighscoresOwner {
public:
    virtual bool regular_mode() const = 0;
    virtual QString VersionText() const = 0;
    virtual int ColorDepth() const = 0;
    virtual Tname_enter* name_dialog() = 0;
    virtual void load_highscores(THighscores& window) = 0;

protected:
    ~HighscoresOwner() = default;
};
