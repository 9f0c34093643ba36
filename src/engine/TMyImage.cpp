#include "engine/TMyImage.h"

TMyImage::TMyImage(QWidget* parent) : platform::ImageControl(parent)
{
}
