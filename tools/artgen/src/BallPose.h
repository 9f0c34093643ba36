#pragma once

#include <QPointF>

// Where and how a piece is drawn in one animation frame.
struct BallPose {
    QPointF centre;
    double radius = 14.5;
    double squashX = 1.0;
    double squashY = 1.0;
    QPointF floor;  // centre of the shadow on the tile
    double shadowScale = 1.0;
    int sparkPhase = 0;  // flicker of the dynamite fuse
};
