// A replay file can come from anywhere: whatever it holds, reading it must
// not crash, must say what is wrong in one line when it is no record, and a
// record it gives must be written and read back as the same record.
#include "engine/ReplayFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const replay_file::ReadResult result = replay_file::read(bytes);
    if (result.record.has_value() == !result.problem.empty() || result.problem.find('\n') != std::string::npos)
        std::abort();
    if (result.record) {
        const replay_file::ReadResult again = replay_file::read(replay_file::write(*result.record));
        if (!again.record || !(*again.record == *result.record))
            std::abort();
    }
    return 0;
}
