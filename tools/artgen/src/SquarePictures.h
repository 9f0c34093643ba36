#pragma once

#include "BallPose.h"
#include "Look.h"
#include "NamedPicture.h"

// The 40 x 40 pictures of the board: the empty square, eleven frames of every
// piece (appearing, at rest, selected) and the four frames of a dynamite blast.
class SquarePictures {
public:
    explicit SquarePictures(const Look& look) : look_(look) {}

    PictureList build() const;

    // Pose of a piece in frame 0..10.
    static BallPose poseForFrame(int frame);
    static const QStringList& pieceKinds();

private:
    QImage pieceFrame(const QString& kind, int frame) const;

    const Look& look_;
};
