/*
 * Draws the square pictures of the board: the empty tile, the frames of each piece and the
 * dynamite blast. build() walks the kinds and frames; for each, piece_frame() paints a tile,
 * scales the painter and has BallPainter draw the piece in the pose from pose_for_frame(). Poses
 * are given in the 40 x 40 square whatever the factor, so larger pictures need no poses of their
 * own.
 */
#include "SquarePictures.h"

#include "BallPainter.h"
#include "BlastPainter.h"
#include "TilePainter.h"
#include "engine/LibraryNames.h"
#include "protocol/CoreText.h"

#include <QPainter>

namespace {

constexpr double kRestRadius = 14.5;
const QPointF kRestCentre(20.0, 19.5);
const QPointF kFloor(22.5, 32.0);

QString frame_name(const QString& kind, int frame)
{
    return core_text::to_qt(library_names::frame(core_text::from_qt(kind), frame));
}

// How a piece grows in when it appears (and shrinks when it vanishes).
constexpr double kAppearScale[] = {0.14, 0.32, 0.52, 0.72, 0.88};

// The bounce of a selected piece: lift off, rise, top, fall, land squashed.
struct BounceStep {
    double lift;
    double squash_x;
    double squash_y;
};
constexpr BounceStep kBounce[]
    = {{2.0, 0.97, 1.03}, {4.0, 0.98, 1.02}, {4.5, 1.0, 1.0}, {2.5, 0.97, 1.03}, {0.0, 1.08, 0.9}};

}  // namespace

const QStringList& SquarePictures::piece_kinds()
{
    static const QStringList kInds = [] {
        QStringList all = Look::colour_prefixes();
        for (const char* special : library_names::kSpecials)
            all << core_text::to_qt(special);
        return all;
    }();
    return kInds;
}

// Frames 0 to 4 grow the piece, 5 is the plain rest pose, and 6 to 10 bounce. The frame indexes
// the tables unchecked, so it must lie in 0..10.
BallPose SquarePictures::pose_for_frame(int frame)
{
    BallPose pose;
    pose.centre = kRestCentre;
    pose.radius = kRestRadius;
    pose.floor = kFloor;
    pose.spark_phase = frame;
    if (frame < 5) {
        const double scale = kAppearScale[frame];
        pose.radius *= scale;
        pose.shadow_scale = scale;
        // The floor point closes in on the centre as the radius shrinks. In frame 2 the scale is
        // 0.52, which gives radius 7.54 and floor (21.3, 26).
        pose.floor = kRestCentre + (kFloor - kRestCentre) * scale;
    } else if (frame > 5) {
        // In frame 10, lift 0 and squash_y 0.9 move the centre down 1.45 to y 20.95, so the bottom
        // stays at 34. In frame 8, lift 4.5 raises the centre to y 15 and cuts the shadow to
        // 0.775.
        const BounceStep& step = kBounce[frame - 6];
        pose.squash_x = step.squash_x;
        pose.squash_y = step.squash_y;
        // Squashing keeps the bottom of the ball on the tile.
        pose.centre.ry() += kRestRadius * (1 - step.squash_y) - step.lift;
        pose.shadow_scale = 1.0 - step.lift * 0.05;
    }
    return pose;
}

PictureList SquarePictures::build() const
{
    PictureList pictures;
    pictures.push_back({library_names::kEmpty, TilePainter(look_, factor_).empty_tile(), factor_});
    for (const QString& kind : piece_kinds())
        for (int frame = library_names::kFirstFrame; frame <= library_names::kLastFrame; ++frame)
            pictures.push_back({frame_name(kind, frame), piece_frame(kind, frame), factor_});

    using library_names::kBlastFrames;
    const std::pair<int, BlastPainter::Stage> blast[] = {{kBlastFrames[0], BlastPainter::Stage::Fireball},
                                                         {kBlastFrames[1], BlastPainter::Stage::Flash},
                                                         {kBlastFrames[2], BlastPainter::Stage::Smoke},
                                                         {kBlastFrames[3], BlastPainter::Stage::Wisps}};
    // These share the dynamite's name with its piece frames, so their numbers must lie outside
    // kFirstFrame..kLastFrame or two pictures would get one name.
    for (const auto& [frame, stage] : blast)
        pictures.push_back({frame_name(library_names::kDynamite, frame), blast_frame(stage), factor_});
    return pictures;
}

// Everything on a square is drawn in the coordinates of the 40 x 40 square.
void SquarePictures::enter_square_space(QPainter& p) const
{
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(factor_, factor_);
}

QImage SquarePictures::blast_frame(BlastPainter::Stage stage) const
{
    QImage image = TilePainter(look_, factor_).empty_tile();
    QPainter p(&image);
    // The tile is already painted at full size, so the scaling starts only with this second
    // painter.
    enter_square_space(p);
    BlastPainter(look_.smoke).paint(p, stage, QPointF(20, 20));
    p.end();
    return image;
}

QImage SquarePictures::piece_frame(const QString& kind, int frame) const
{
    QImage image = TilePainter(look_, factor_).empty_tile();
    QPainter p(&image);
    enter_square_space(p);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Set after the scaling, so it is in square units. It keeps the piece off the outermost bevel
    // ring, which is one unit wide, or two pixels at factor 2.
    p.setClipRect(QRect(0, 0, TilePainter::kSize, TilePainter::kSize).adjusted(1, 1, -1, -1));
    BallPainter(look_).paint_piece(p, kind, pose_for_frame(frame));
    return image;
}
