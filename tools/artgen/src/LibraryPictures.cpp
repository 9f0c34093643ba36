#include "LibraryPictures.h"

#include "LcdDigits.h"
#include "PosterPainter.h"
#include "SquarePictures.h"

PictureList LibraryPictures::build(const Look& look)
{
    PictureList pictures = SquarePictures(look).build();
    for (NamedPicture& digit : LcdDigits(look).build())
        pictures.push_back(std::move(digit));
    const PosterPainter posters(look);
    pictures.push_back({"title", posters.title()});
    pictures.push_back({"game_over", posters.gameOver()});
    if (look.ownNextCaption)
        pictures.push_back({"next", posters.nextCaption()});
    return pictures;
}
