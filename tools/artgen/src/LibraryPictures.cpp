#include "LibraryPictures.h"

#include "LcdDigits.h"
#include "PosterPainter.h"
#include "SquarePictures.h"
#include "engine/LibraryNames.h"

PictureList LibraryPictures::build(const Look& look)
{
    PictureList pictures = SquarePictures(look).build();
    for (NamedPicture& digit : LcdDigits(look).build())
        pictures.push_back(std::move(digit));
    const PosterPainter posters(look);
    pictures.push_back({library_names::kTitle, posters.title()});
    pictures.push_back({library_names::kGameOver, posters.gameOver()});
    if (look.ownNextCaption)
        pictures.push_back({library_names::kNextCaption, posters.nextCaption()});
    return pictures;
}
