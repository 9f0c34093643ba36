#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

// Shading of one ball colour: light is the highlight side, dark the far edge.
struct BallColours {
    QColor light;
    QColor mid;
    QColor dark;
};

// A shape a ball carries so that it is known by more than its colour.
enum class BallSymbol { Ring, Square, Triangle, Cross, Star, Diamond, Bar };

enum class BallFinish {
    Glossy,  // opaque lacquered spheres
    Glass    // see-through spheres with a bright caustic
};

// Everything that makes one graphics library look like itself: colours of
// the tile, the balls, the counter digits and the large pictures.
struct Look {
    QString name;
    QString library_name;  // file name of the library without ".obr"
    BallFinish finish = BallFinish::Glossy;
    bool own_next_caption = false;

    QColor tile_face;
    QColor tile_face_low;  // bottom of the face gradient
    QColor tile_light;
    QColor tile_shadow;

    std::map<QString, BallColours> balls;   // by colour prefix
    std::map<QString, BallSymbol> symbols;  // by colour prefix; none in most looks
    BallColours quest_ball;
    QColor smoke;  // of the dynamite blast

    QColor lcd_background;
    QColor lcd_lit;
    QColor lcd_unlit;

    QColor poster_top;  // background of title and game-over pictures
    QColor poster_bottom;
    QColor lettering_light;
    QColor lettering_dark;
    QColor alarm_light;  // lettering of the game-over logo
    QColor alarm_dark;

    std::optional<BallSymbol> symbol_of(const QString& colour) const;

    static Look standard();
    static Look glass();
    // For players who cannot tell some colours apart: seven colours chosen to
    // stay apart under the common colour blindnesses, each with its own symbol.
    static Look symbol();
    static const QStringList& names();
    // Empty name when unknown.
    static Look by_name(const QString& name);
    // The seven plain colours in the order the game numbers them.
    static const QStringList& colour_prefixes();
};
