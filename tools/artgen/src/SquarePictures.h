#pragma once

#include "BallPose.h"
#include "BlastPainter.h"
#include "Look.h"
#include "NamedPicture.h"

class QPainter;

// The 40 x 40 pictures of the board: the empty square, eleven frames of every
// piece (appearing, at rest, selected) and the four frames of a dynamite blast.
// At a larger factor the same drawing is done on a larger square.
class SquarePictures {
public:
    explicit SquarePictures(const Look& look, int factor = 1) : look_(look), factor_(factor) {}

    PictureList build() const;
    // One frame 0..10 of a piece: a colour prefix, "joker", "quest" or "dynamit".
    QImage pieceFrame(const QString& kind, int frame) const;

    // Pose of a piece in frame 0..10.
    static BallPose poseForFrame(int frame);
    static const QStringList& pieceKinds();

private:
    QImage blastFrame(BlastPainter::Stage stage) const;
    void enterSquareSpace(QPainter& p) const;

    const Look& look_;
    int factor_;
};
