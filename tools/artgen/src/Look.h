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
    QString libraryName;  // file name of the library without ".obr"
    BallFinish finish = BallFinish::Glossy;
    bool ownNextCaption = false;

    QColor tileFace;
    QColor tileFaceLow;  // bottom of the face gradient
    QColor tileLight;
    QColor tileShadow;

    std::map<QString, BallColours> balls;   // by colour prefix
    std::map<QString, BallSymbol> symbols;  // by colour prefix; none in most looks
    BallColours questBall;
    QColor smoke;  // of the dynamite blast

    QColor lcdBackground;
    QColor lcdLit;
    QColor lcdUnlit;

    QColor posterTop;  // background of title and game-over pictures
    QColor posterBottom;
    QColor letteringLight;
    QColor letteringDark;
    QColor alarmLight;  // lettering of the game-over logo
    QColor alarmDark;

    std::optional<BallSymbol> symbolOf(const QString& colour) const;

    static Look standard();
    static Look glass();
    // For players who cannot tell some colours apart: seven colours chosen to
    // stay apart under the common colour blindnesses, each with its own symbol.
    static Look symbol();
    static const QStringList& names();
    // Empty name when unknown.
    static Look byName(const QString& name);
    // The seven plain colours in the order the game numbers them.
    static const QStringList& colourPrefixes();
};
