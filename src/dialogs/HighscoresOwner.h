#pragma once

#include <QString>

class HighscoresDialog;
class PlayerNameDialog;

// What the highscores window needs of the window that owns it: the game
// mode, the lines that head a posting, the name dialog and the stored tables.
class HighscoresOwner {
public:
    virtual bool regular_mode() const = 0;
    virtual QString VersionText() const = 0;
    virtual int ColorDepth() const = 0;
    virtual PlayerNameDialog* name_dialog() = 0;
    virtual void load_highscores(HighscoresDialog& window) = 0;

protected:
    ~HighscoresOwner() = default;
};
