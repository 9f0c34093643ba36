// Any bytes go to the bitmap decoder as a stored DIB; whatever it accepts
// must stay within the size limits it promises.

#include "platform/ResourceModule.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QImage image;
    if (platform::ResourceModule::decode_bitmap({data, size}, image)
        && (image.isNull() || image.width() > 4096 || image.height() > 4096))
        std::abort();
    return 0;
}
