#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <map>

// Shading of one ball colour: light is the highlight side, dark the far edge.
struct BallColours {
    QColor light;
    QColor mid;
    QColor dark;
};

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

    std::map<QString, BallColours> balls;  // by colour prefix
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

    static Look standard();
    static Look glass();
    static const QStringList& names();
    // Empty name when unknown.
    static Look byName(const QString& name);
    // The seven plain colours in the order the game numbers them.
    static const QStringList& colourPrefixes();
};
