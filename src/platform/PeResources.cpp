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

std::optional<std::uint16_t> read_u16(Bytes bytes, std::uint64_t offset)
{
    if (offset > bytes.size() || bytes.size() - offset < 2)
        return std::nullopt;
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::optional<std::uint32_t> read_u32(Bytes bytes, std::uint64_t offset)
{
    const auto low = read_u16(bytes, offset);
    const auto high = read_u16(bytes, offset + 2);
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

char16_t ascii_upper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - (u'a' - u'A')) : c;
}

std::u16string ascii_upper(std::u16string_view text)
{
    std::u16string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char16_t c) { return ascii_upper(c); });
    return upper;
}

std::u16string numeric_label(std::uint32_t id)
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
            const std::uint32_t virtual_size = *read_u32(table_, at + 8);
            const std::uint32_t virtual_address = *read_u32(table_, at + 12);
            const std::uint32_t raw_size = *read_u32(table_, at + 16);
            const std::uint32_t raw_offset = *read_u32(table_, at + 20);
            if (raw_offset > image_.size())
                continue;
            std::uint64_t mapped = std::min<std::uint64_t>(raw_size, image_.size() - raw_offset);
            if (virtual_size != 0)
                mapped = std::min<std::uint64_t>(mapped, virtual_size);
            if (rva < virtual_address || rva - virtual_address >= mapped)
                continue;
            const std::uint64_t start = std::uint64_t{raw_offset} + (rva - virtual_address);
            return image_.subspan(start, mapped - (rva - virtual_address));
        }
        return std::nullopt;
    }

private:
    Bytes image_;
    Bytes table_;
};

struct Headers {
    Bytes section_table;
    std::uint32_t resource_rva = 0;
};

// Offset of NumberOfRvaAndSizes in the optional header of each PE kind.
std::optional<std::uint64_t> directory_count_offset(std::uint16_t magic)
{
    if (magic == 0x10b)
        return 92;
    if (magic == 0x20b)
        return 108;
    return std::nullopt;
}

// RVA of the resource directory, 0 when the image declares none.
std::optional<std::uint32_t> resource_rva(Bytes optional_header, std::uint64_t count_offset)
{
    const auto directory_count = read_u32(optional_header, count_offset);
    if (!directory_count)
        return std::nullopt;
    if (*directory_count <= kResourceDirectoryIndex)
        return 0;
    const std::uint64_t slot = count_offset + 4 + std::uint64_t{kResourceDirectoryIndex} * 8;
    const auto rva = read_u32(optional_header, slot);
    const auto size = read_u32(optional_header, slot + 4);
    if (!rva || !size)
        return std::nullopt;
    return *size == 0 ? 0 : *rva;
}

// Where the PE signature stands, behind the MZ header that points to it.
std::optional<std::uint64_t> pe_signature(Bytes image)
{
    if (image.size() < 0x40 || image[0] != 'M' || image[1] != 'Z')
        return std::nullopt;
    const std::uint64_t pe = *read_u32(image, 0x3c);
    const auto signature = slice(image, pe, 4);
    if (!signature || !std::equal(signature->begin(), signature->end(), "PE\0\0"))
        return std::nullopt;
    return pe;
}

std::optional<Headers> read_headers(Bytes image, std::uint64_t pe)
{
    const std::uint64_t coff = pe + 4;
    const std::uint64_t optional = coff + 20;
    const auto section_count = read_u16(image, coff + 2);
    const auto optional_size = read_u16(image, coff + 16);
    const auto magic = read_u16(image, optional);
    if (!section_count || !optional_size || !magic || *section_count > kMaxSections)
        return std::nullopt;
    const auto count_offset = directory_count_offset(*magic);
    const auto optional_header = slice(image, optional, *optional_size);
    const auto table = slice(image, optional + *optional_size, *section_count * kSectionHeaderSize);
    if (!count_offset || !optional_header || !table)
        return std::nullopt;
    const auto rva = resource_rva(*optional_header, *count_offset);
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
        const auto types = directory_entries(0);
        if (!types)
            return false;
        for (std::uint64_t at = 0; at < types->size(); at += kDirectoryEntrySize) {
            const auto type = label(*read_u32(*types, at));
            const auto names = subdirectory(*read_u32(*types, at + 4));
            if (!type || !names || !walk_names(*type, *names))
                return false;
        }
        return true;
    }

private:
    bool walk_names(const std::u16string& type, Bytes names)
    {
        for (std::uint64_t at = 0; at < names.size(); at += kDirectoryEntrySize) {
            const auto name = label(*read_u32(names, at));
            const auto languages = subdirectory(*read_u32(names, at + 4));
            if (!name || !languages || !walk_languages(type, *name, *languages))
                return false;
        }
        return true;
    }

    bool walk_languages(const std::u16string& type, const std::u16string& name, Bytes languages)
    {
        for (std::uint64_t at = 0; at < languages.size(); at += kDirectoryEntrySize) {
            const auto data = data_of(*read_u32(languages, at + 4));
            if (!data)
                return false;
            if (at == 0 && !store(type, name, *data))
                return false;
        }
        return true;
    }

    bool store(const std::u16string& type, const std::u16string& name, Bytes data)
    {
        if (!spend_label_chars(type.size()))
            return false;
        out_.push_back({type, name, data});
        return true;
    }

    // The entry array of the directory at `offset`, or nothing when it is
    // out of bounds, already visited, or pushes the entry total too high.
    std::optional<Bytes> directory_entries(std::uint32_t offset)
    {
        if (!visited_.insert(offset).second)
            return std::nullopt;
        const auto named = read_u16(root_, std::uint64_t{offset} + 12);
        const auto numbered = read_u16(root_, std::uint64_t{offset} + 14);
        if (!named || !numbered)
            return std::nullopt;
        const std::uint64_t count = std::uint64_t{*named} + *numbered;
        entry_count_ += count;
        if (entry_count_ > kMaxEntries)
            return std::nullopt;
        return slice(root_, std::uint64_t{offset} + kDirectoryHeaderSize, count * kDirectoryEntrySize);
    }

    std::optional<Bytes> subdirectory(std::uint32_t target)
    {
        if ((target & kHighBit) == 0)
            return std::nullopt;
        return directory_entries(target & ~kHighBit);
    }

    // A resource whose bytes are not wholly in the file refuses the whole
    // library: such a file is damaged (most often cut short), and refusing it
    // at open tells the player so at once instead of failing later on
    // whichever picture happens to be missing.
    std::optional<Bytes> data_of(std::uint32_t target)
    {
        if ((target & kHighBit) != 0)
            return std::nullopt;
        const auto entry = slice(root_, target, kDataEntrySize);
        if (!entry)
            return std::nullopt;
        const auto mapped = sections_.from(*read_u32(*entry, 0));
        if (!mapped)
            return std::nullopt;
        return slice(*mapped, 0, *read_u32(*entry, 4));
    }

    std::optional<std::u16string> label(std::uint32_t field)
    {
        if ((field & kHighBit) == 0)
            return numeric_label(field);
        const std::uint64_t offset = field & ~kHighBit;
        const auto length = read_u16(root_, offset);
        if (!length || !spend_label_chars(*length))
            return std::nullopt;
        const auto chars = slice(root_, offset + 2, std::uint64_t{*length} * 2);
        if (!chars)
            return std::nullopt;
        std::u16string text(*length, u'\0');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = ascii_upper(static_cast<char16_t>((*chars)[2 * i] | (*chars)[2 * i + 1] << 8));
        return text;
    }

    bool spend_label_chars(std::uint64_t count)
    {
        label_chars_ += count;
        return label_chars_ <= kMaxLabelChars;
    }

    Bytes root_;
    const SectionMap& sections_;
    std::vector<PeResources::Entry>& out_;
    std::set<std::uint32_t> visited_;
    std::uint64_t entry_count_ = 0;
    std::uint64_t label_chars_ = 0;
};

}  // namespace

std::optional<PeResources> PeResources::parse(std::span<const std::uint8_t> image, Problem* problem)
{
    const auto refuse = [problem](Problem why) -> std::optional<PeResources> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const auto pe = pe_signature(image);
    if (!pe)
        return refuse(Problem::NotAModule);
    const auto headers = read_headers(image, *pe);
    if (!headers)
        return refuse(Problem::DamagedHeaders);
    PeResources resources;
    if (headers->resource_rva == 0)
        return resources;
    const SectionMap sections(image, headers->section_table);
    const auto root = sections.from(headers->resource_rva);
    if (!root || !DirectoryWalker(*root, sections, resources.entries_).walk())
        return refuse(Problem::DamagedResources);
    return resources;
}

std::optional<std::span<const std::uint8_t>> PeResources::find(std::u16string_view type, std::u16string_view name) const
{
    const std::u16string wanted_type = ascii_upper(type);
    const std::u16string wanted_name = ascii_upper(name);
    for (const Entry& entry : entries_) {
        if (entry.type == wanted_type && entry.name == wanted_name)
            return entry.data;
    }
    return std::nullopt;
}

}  // namespace platform
