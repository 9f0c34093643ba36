#include "LibraryPictures.h"

#include "LcdDigits.h"
#include "PosterPainter.h"
#include "SquarePictures.h"
#include "engine/LibraryNames.h"

void LibraryPictures::addClientArea(PictureList& pictures, const Look& look, int factor)
{
    for (NamedPicture& square : SquarePictures(look, factor).build())
        pictures.push_back(std::move(square));
    for (NamedPicture& digit : LcdDigits(look, factor).build())
        pictures.push_back(std::move(digit));
    if (look.ownNextCaption)
        pictures.push_back({library_names::kNextCaption, PosterPainter(look).nextCaption(factor), factor});
}

PictureList LibraryPictures::build(const Look& look)
{
    PictureList pictures;
    addClientArea(pictures, look, 1);
    const PosterPainter posters(look);
    pictures.push_back({library_names::kTitle, posters.title()});
    pictures.push_back({library_names::kGameOver, posters.gameOver()});
    for (int factor : library_names::kLargerFactors)
        addClientArea(pictures, look, factor);
    return pictures;
}
