#pragma once

#include "Look.h"
#include "NamedPicture.h"

// Every picture that goes into the graphics library of one look.
class LibraryPictures {
public:
    static PictureList build(const Look& look);
};
