#pragma once

#include "Look.h"
#include "NamedPicture.h"

// Every picture that goes into the graphics library of one look: all of them
// at 1x, and those of the main window's client area also at each larger factor.
class LibraryPictures {
public:
    static PictureList build(const Look& look);

private:
    static void add_client_area(PictureList& pictures, const Look& look, int factor);
};
