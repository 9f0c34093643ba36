#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The resource directory of a PE32 or PE32+ image held in memory. Parsing
// never reads outside the given bytes and refuses malformed directories
// instead of trusting them: every offset, size and count is checked.
class PeResources {
public:
    struct Entry {
        std::u16string type;  // numeric types as "#2" (BITMAP), "#10" (RCDATA)...
        std::u16string name;  // upper-cased; numeric names as "#<id>"
        std::span<const std::uint8_t> data;
    };

    // Why bytes are refused.
    enum class Problem {
        NotAModule,        // no PE image at all: no MZ header or no PE signature
        DamagedHeaders,    // headers of an unknown kind, or pointing outside the bytes
        DamagedResources,  // a resource directory or a resource not wholly in the bytes
    };

    // Empty when the bytes are no PE image or its resource section is
    // damaged; `problem`, when given, then says which.
    static std::optional<PeResources> parse(std::span<const std::uint8_t> image, Problem* problem = nullptr);

    // Data of the first language of resource (type, name); names and types
    // compare without regard to letter case (ASCII).
    std::optional<std::span<const std::uint8_t>> find(std::u16string_view type, std::u16string_view name) const;

    const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

inline constexpr std::u16string_view kTypeBitmap = u"#2";
inline constexpr std::u16string_view kTypeWave = u"WAVE";

}  // namespace platform
