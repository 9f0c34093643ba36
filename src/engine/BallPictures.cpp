/*
 * Names the library picture for a ball and its frame: an empty square is settled first, then
 * specials by kind, then plain colours by table. A preview slot takes the same path at the rest
 * frame.
 */
#include "engine/BallPictures.h"

namespace ball_pictures {
namespace {
// A blast is drawn in the dynamite bar's four extra frames while it vanishes.
std::string blast_name(int frame)
{
    using library_names::kBlastFrames;
    // Vanishing counts frames down, so this table is read from its end towards index 0.
    constexpr int kFrameOfVanishStep[] = {kBlastFrames[3], kBlastFrames[2], kBlastFrames[0], kBlastFrames[1]};
    const int number = frame >= 0 && frame < 4 ? kFrameOfVanishStep[frame] : kBlastFrames[2];
    return library_names::frame(library_names::kDynamite, number);
}

std::string special_name(const ShownSquare& square)
{
    // A blast that neither lands nor vanishes goes on to the default below and gets the joker's
    // picture.
    if (square.ball.kind == SpecialKind::Blast && square.landing_or_vanishing())
        return blast_name(square.frame);
    switch (square.ball.kind) {
    case SpecialKind::Dynamite: return library_names::frame(library_names::kDynamite, square.frame);
    case SpecialKind::Question: return library_names::frame(library_names::kQuestion, square.frame);
    default: return library_names::frame(library_names::kJoker, square.frame);
    }
}
}  // namespace

std::string of_square(const ShownSquare& square)
{
    if (square.empty())
        return library_names::kEmpty;
    if (square.ball.colour == BoardModel::kSpecial)
        return special_name(square);
    return library_names::frame(library_names::kColours[static_cast<std::size_t>(square.ball.colour)], square.frame);
}

std::optional<std::string> of_preview(const Square& ball)
{
    // of_square indexes the colour table unchecked, so the range is tested here.
    if (ball.colour < 0 || ball.colour > BoardModel::kSpecial)
        return std::nullopt;
    return of_square(ShownSquare{ball, library_names::kRestFrame});
}

}  // namespace ball_pictures
