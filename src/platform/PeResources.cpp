#include "platform/PeResources.h"

#include <algorithm>
#include <set>

namespace platform {
namespace {

using Bytes = std::span<const std::uint8_t>;

// A library holds a few hundred resources; these bounds keep a hostile file
// from costing more than a few megabytes or a few milliseconds.
constexpr std::uint64_t kMaxEntries = 65536;
constexpr std::uint64_t kMaxLabelChars = 1u << 20;
// The Windows loader itself historically refused more sections than this; it
// also keeps every RVA lookup cheap.
constexpr std::uint16_t kMaxSections = 96;

constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint64_t kDirectoryHeaderSize = 16;
constexpr std::uint64_t kDirectoryEntrySize = 8;
constexpr std::uint64_t kDataEntrySize = 16;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint32_t kResourceDirectoryIndex = 2;

std::optional<std::uint16_t> readU16(Bytes bytes, std::uint64_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return std::nullopt;
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::optional<std::uint32_t> readU32(Bytes bytes, std::uint64_t offset)
{
    const auto low = readU16(bytes, offset);
    const auto high = readU16(bytes, offset + 2);
    if (!low || !high)
        return std::nullopt;
    return static_cast<std::uint32_t>(*low) | static_cast<std::uint32_t>(*high) << 16;
}

std::optional<Bytes> slice(Bytes bytes, std::uint64_t offset, std::uint64_t size)
{
    if (offset > bytes.size() || bytes.size() - offset < size)
        return std::nullopt;
    return bytes.subspan(offset, size);
}

char16_t asciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

std::u16string asciiUpper(std::u16string_view text)
{
    std::u16string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char16_t c) { return asciiUpper(c); });
    return upper;
}

std::u16string numericLabel(std::uint32_t id)
{
    std::u16string label = u"#";
    for (char c : std::to_string(id))
        label.push_back(static_cast<char16_t>(c));
    return label;
}

// Maps RVAs to the file bytes of the section holding them. Only the part of a
// section that is both in the file and inside its virtual size is mapped.
class SectionMap {
public:
    SectionMap(Bytes image, Bytes table) : image_(image), table_(table) {}

    // The bytes from `rva` to the end of its section's mapped data.
    std::optional<Bytes> from(std::uint32_t rva) const
    {
        for (std::uint64_t at = 0; at < table_.size(); at += kSectionHeaderSize) {
            const std::uint32_t virtualSize = *readU32(table_, at + 8);
            const std::uint32_t virtualAddress = *readU32(table_, at + 12);
            const std::uint32_t rawSize = *readU32(table_, at + 16);
            const std::uint32_t rawOffset = *readU32(table_, at + 20);
            if (rawOffset > image_.size())
                continue;
            std::uint64_t mapped = std::min<std::uint64_t>(rawSize, image_.size() - rawOffset);
            if (virtualSize != 0)
                mapped = std::min<std::uint64_t>(mapped, virtualSize);
            if (rva < virtualAddress || rva - virtualAddress >= mapped)
                continue;
            const std::uint64_t start = std::uint64_t{rawOffset} + (rva - virtualAddress);
            return image_.subspan(start, mapped - (rva - virtualAddress));
        }
        return std::nullopt;
    }

private:
    Bytes image_;
    Bytes table_;
};

struct Headers {
    Bytes sectionTable;
    std::uint32_t resourceRva = 0;
};

// Offset of NumberOfRvaAndSizes in the optional header of each PE kind.
std::optional<std::uint64_t> directoryCountOffset(std::uint16_t magic)
{
    if (magic == 0x10b)
        return 92;
    if (magic == 0x20b)
        return 108;
    return std::nullopt;
}

// RVA of the resource directory, 0 when the image declares none.
std::optional<std::uint32_t> resourceRva(Bytes optionalHeader, std::uint64_t countOffset)
{
    const auto directoryCount = readU32(optionalHeader, countOffset);
    if (!directoryCount)
        return std::nullopt;
    if (*directoryCount <= kResourceDirectoryIndex)
        return 0;
    const std::uint64_t slot = countOffset + 4 + std::uint64_t{kResourceDirectoryIndex} * 8;
    const auto rva = readU32(optionalHeader, slot);
    const auto size = readU32(optionalHeader, slot + 4);
    if (!rva || !size)
        return std::nullopt;
    return *size == 0 ? 0 : *rva;
}

std::optional<Headers> readHeaders(Bytes image)
{
    if (image.size() < 0x40 || image[0] != 'M' || image[1] != 'Z')
        return std::nullopt;
    const std::uint64_t pe = *readU32(image, 0x3c);
    const auto signature = slice(image, pe, 4);
    if (!signature || !std::equal(signature->begin(), signature->end(), "PE\0\0"))
        return std::nullopt;
    const std::uint64_t coff = pe + 4;
    const std::uint64_t optional = coff + 20;
    const auto sectionCount = readU16(image, coff + 2);
    const auto optionalSize = readU16(image, coff + 16);
    const auto magic = readU16(image, optional);
    if (!sectionCount || !optionalSize || !magic || *sectionCount > kMaxSections)
        return std::nullopt;
    const auto countOffset = directoryCountOffset(*magic);
    const auto optionalHeader = slice(image, optional, *optionalSize);
    const auto table = slice(image, optional + *optionalSize, *sectionCount * kSectionHeaderSize);
    if (!countOffset || !optionalHeader || !table)
        return std::nullopt;
    const auto rva = resourceRva(*optionalHeader, *countOffset);
    if (!rva)
        return std::nullopt;
    return Headers{*table, *rva};
}

// Walks the three fixed levels of the resource tree (type, name, language).
// Each level has its own function, so the depth cannot grow; every
// directory is read at most once, so shared or looping subdirectories are
// refused rather than walked again.
class DirectoryWalker {
public:
    DirectoryWalker(Bytes root, const SectionMap& sections, std::vector<PeResources::Entry>& out)
        : root_(root), sections_(sections), out_(out)
    {}

    bool walk()
    {
        const auto types = directoryEntries(0);
        if (!types)
            return false;
        for (std::uint64_t at = 0; at < types->size(); at += kDirectoryEntrySize) {
            const auto type = label(*readU32(*types, at));
            const auto names = subdirectory(*readU32(*types, at + 4));
            if (!type || !names || !walkNames(*type, *names))
                return false;
        }
        return true;
    }

private:
    bool walkNames(const std::u16string& type, Bytes names)
    {
        for (std::uint64_t at = 0; at < names.size(); at += kDirectoryEntrySize) {
            const auto name = label(*readU32(names, at));
            const auto languages = subdirectory(*readU32(names, at + 4));
            if (!name || !languages || !walkLanguages(type, *name, *languages))
                return false;
        }
        return true;
    }

    bool walkLanguages(const std::u16string& type, const std::u16string& name, Bytes languages)
    {
        for (std::uint64_t at = 0; at < languages.size(); at += kDirectoryEntrySize) {
            const auto data = dataOf(*readU32(languages, at + 4));
            if (!data)
                return false;
            if (at == 0 && !store(type, name, *data))
                return false;
        }
        return true;
    }

    bool store(const std::u16string& type, const std::u16string& name, Bytes data)
    {
        if (!spendLabelChars(type.size()))
            return false;
        out_.push_back({type, name, data});
        return true;
    }

    // The entry array of the directory at `offset`, or nothing when it is
    // out of bounds, already visited, or pushes the entry total too high.
    std::optional<Bytes> directoryEntries(std::uint32_t offset)
    {
        if (!visited_.insert(offset).second)
            return std::nullopt;
        const auto named = readU16(root_, std::uint64_t{offset} + 12);
        const auto numbered = readU16(root_, std::uint64_t{offset} + 14);
        if (!named || !numbered)
            return std::nullopt;
        const std::uint64_t count = std::uint64_t{*named} + *numbered;
        entryCount_ += count;
        if (entryCount_ > kMaxEntries)
            return std::nullopt;
        return slice(root_, std::uint64_t{offset} + kDirectoryHeaderSize, count * kDirectoryEntrySize);
    }

    std::optional<Bytes> subdirectory(std::uint32_t target)
    {
        if ((target & kHighBit) == 0)
            return std::nullopt;
        return directoryEntries(target & ~kHighBit);
    }

    // A resource whose bytes are not wholly in the file refuses the whole
    // library: such a file is damaged (most often cut short), and refusing it
    // at open tells the player so at once instead of failing later on
    // whichever picture happens to be missing.
    std::optional<Bytes> dataOf(std::uint32_t target)
    {
        if ((target & kHighBit) != 0)
            return std::nullopt;
        const auto entry = slice(root_, target, kDataEntrySize);
        if (!entry)
            return std::nullopt;
        const auto mapped = sections_.from(*readU32(*entry, 0));
        if (!mapped)
            return std::nullopt;
        return slice(*mapped, 0, *readU32(*entry, 4));
    }

    std::optional<std::u16string> label(std::uint32_t field)
    {
        if ((field & kHighBit) == 0)
            return numericLabel(field);
        const std::uint64_t offset = field & ~kHighBit;
        const auto length = readU16(root_, offset);
        if (!length || !spendLabelChars(*length))
            return std::nullopt;
        const auto chars = slice(root_, offset + 2, std::uint64_t{*length} * 2);
        if (!chars)
            return std::nullopt;
        std::u16string text(*length, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = asciiUpper(static_cast<char16_t>((*chars)[2 * i] | (*chars)[2 * i + 1] << 8));
        return text;
    }

    bool spendLabelChars(std::uint64_t count)
    {
        labelChars_ += count;
        return labelChars_ <= kMaxLabelChars;
    }

    Bytes root_;
    const SectionMap& sections_;
    std::vector<PeResources::Entry>& out_;
    std::set<std::uint32_t> visited_;
    std::uint64_t entryCount_ = 0;
    std::uint64_t labelChars_ = 0;
};

}  // namespace

std::optional<PeResources> PeResources::parse(std::span<const std::uint8_t> image)
{
    const auto headers = readHeaders(image);
    if (!headers)
        return std::nullopt;
    PeResources resources;
    if (headers->resourceRva == 0)
        return resources;
    const SectionMap sections(image, headers->sectionTable);
    const auto root = sections.from(headers->resourceRva);
    if (!root)
        return std::nullopt;
    if (!DirectoryWalker(*root, sections, resources.entries_).walk())
        return std::nullopt;
    return resources;
}

std::optional<std::span<const std::uint8_t>> PeResources::find(std::u16string_view type, std::u16string_view name) const
{
    const std::u16string wantedType = asciiUpper(type);
    const std::u16string wantedName = asciiUpper(name);
    for (const Entry& entry : entries_) {
        if (entry.type == wantedType && entry.name == wantedName)
            return entry.data;
    }
    return std::nullopt;
}

}  // namespace platform
