/*
 * Collects the pictures of one look: the client area at 1x, the two posters, then the client area
 * again at each larger factor. The title and game-over pictures are added once, so they exist at
 * 1x only.
 */
#include "LibraryPictures.h"

#include "LcdDigits.h"
#include "PosterPainter.h"
#include "SquarePictures.h"
#include "engine/LibraryNames.h"

void LibraryPictures::add_client_area(PictureList& pictures, const Look& look, int factor)
{
    for (NamedPicture& square : SquarePictures(look, factor).build())
        pictures.push_back(std::move(square));
    for (NamedPicture& digit : LcdDigits(look, factor).build())
        pictures.push_back(std::move(digit));
    // A look without its own caption gets no such picture at any factor.
    if (look.own_next_caption)
        pictures.push_back({library_names::kNextCaption, PosterPainter(look).next_caption(factor), factor});
}

PictureList LibraryPictures::build(const Look& look)
{
    PictureList pictures;
    add_client_area(pictures, look, 1);
    const PosterPainter posters(look);
    pictures.push_back({library_names::kTitle, posters.title()});
    pictures.push_back({library_names::kGameOver, posters.game_over()});
    for (int factor : library_names::kLargerFactors)
        add_client_area(pictures, look, factor);
    return pictures;
}
