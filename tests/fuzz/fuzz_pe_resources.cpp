// Any bytes go to the PE reader; every resource it returns must lie inside
// the input, and lookups on the result must be safe.

#include "platform/PeResources.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto resources = platform::PeResources::parse({data, size});
    if (!resources)
        return 0;
    unsigned sum = 0;
    for (const auto& entry : resources->entries()) {
        if (entry.data.empty())
            continue;
        if (entry.data.data() < data || entry.data.data() + entry.data.size() > data + size)
            std::abort();
        sum += entry.data.front() + entry.data.back();
    }
    for (const auto& [type, name] :
         {std::pair<std::u16string_view, std::u16string_view>{platform::kTypeBitmap, u"rgb24"},
          {platform::kTypeWave, u"Chime"},
          {u"#2", u"#7"},
          {u"", u""}}) {
        if (const auto found = resources->find(type, name); found && !found->empty())
            sum += found->front();
    }
    return sum == 0xffffffffu;  // keeps the reads from being optimised away
}
