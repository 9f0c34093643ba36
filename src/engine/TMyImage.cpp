#include "engine/TMyImage.h"

#include "engine/Spielklasse.h"
#include "media/Cursors.h"

TMyImage::TMyImage(QWidget* parent) : platform::ImageControl(parent)
{}

void TMyImage::Click()
{
    platform::ImageControl::Click();
    if (engine)
        engine->square_clicked(this);
}

// The cursors change on every animation tick; setting an unchanged one again
// would cost the window system a round trip per square.
void TMyImage::showCursor(int number)
{
    if (number == cursor_number_)
        return;
    cursor_number_ = number;
    setCursor(media::cursor(number));
}

void TMyImage::showDefaultCursor()
{
    cursor_number_ = 0;
    unsetCursor();
}
