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
    QImage piece_frame(const QString& kind, int frame) const;

    // Pose of a piece in frame 0..10.
    static BallPose pose_for_frame(int frame);
    static const QStringList& piece_kinds();

private:
    QImage blast_frame(BlastPainter::Stage stage) const;
    void enter_square_space(QPainter& p) const;

    const Look& look_;
    int factor_;
};
