#pragma once

#include <QImage>
#include <vector>

namespace platform {
class ResourceModule;
}

// The caption over the preview, at its own size and at the larger ones at
// hand: the library's own, or else the program's, so that an add-on's
// caption goes with the add-on.
std::vector<QImage> next_caption_sizes(const platform::ResourceModule* library);
