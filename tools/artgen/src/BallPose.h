#pragma once

#include <QPointF>

// Where and how a piece is drawn in one animation frame.
struct BallPose {
    QPointF centre;
    double radius = 14.5;
    double squash_x = 1.0;
    double squash_y = 1.0;
    QPointF floor;  // centre of the shadow on the tile
    double shadow_scale = 1.0;
    int spark_phase = 0;  // flicker of the dynamite fuse
};
