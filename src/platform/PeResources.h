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

    // Empty when the bytes are no PE image or its resource section is damaged.
    static std::optional<PeResources> parse(std::span<const std::uint8_t> image);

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
