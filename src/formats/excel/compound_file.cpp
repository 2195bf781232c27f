/*
 * Finds a named stream in the container and joins its scattered sectors into one string. The
 * constructor sets the sector size, then gathers the allocation table, then reads the directory
 * through it; each step needs the one before. stream() looks the name up in the directory and
 * follows the entry's chain, in which the table's value at a sector's index is the index of the
 * next sector.
 */
#include "formats/excel/compound_file.h"

#include "base/text.h"
#include "formats/excel/bytes.h"

namespace quorin::formats::excel {
namespace {

namespace header {
constexpr std::size_t sector_shift = 30;
constexpr std::size_t table_sector_count = 44;
constexpr std::size_t first_directory_sector = 48;
constexpr std::size_t mini_stream_cutoff = 56;
constexpr std::size_t first_mini_table_sector = 60;
constexpr std::size_t first_index_sector = 68;
constexpr std::size_t index = 76; ///< Lists the first sectors of the allocation table.
constexpr std::size_t size = 512;
} // namespace header

namespace entry {
constexpr std::size_t name_size = 64;
constexpr std::size_t type = 66;
constexpr std::size_t first_sector = 116;
constexpr std::size_t stream_size = 120;
constexpr std::size_t size = 128;
} // namespace entry

constexpr std::uint8_t stream_type = 2;
constexpr std::uint32_t last_real_sector = 0xFFFF'FFFA;
constexpr std::size_t mini_sector_size = 64;

/// A chain that goes round in a circle outgrows the space that holds it.
std::string follow(std::string_view table, std::string_view sectors, std::size_t sector_size, std::uint32_t first) {
    std::string contents;
    // A value above last_real_sector ends the chain. After sector 5, the table's field at byte 20
    // names the next one.
    for (auto index = first; index <= last_real_sector; index = u32_at(table, index * sizeof index)) {
        require_intact(index * sector_size < sectors.size() && contents.size() < sectors.size());
        // Some programs don't fill out the file's last sector.
        contents += sectors.substr(index * sector_size, sector_size);
    }
    return contents;
}

std::string name_of(std::string_view directory_entry) {
    // The size comes from the file, so it is held to the 64 bytes of the name field.
    const auto utf16 =
        slice(directory_entry, 0, std::min<std::size_t>(u16_at(directory_entry, entry::name_size), entry::name_size));
    std::string name;
    for (std::size_t i = 0; i < utf16.size() && utf16[i] != '\0'; i += 2) {
        name += utf16[i];
    }
    return text::to_lower(name);
}

} // namespace

CompoundFile::CompoundFile(std::string_view bytes) : bytes_(bytes) {
    const auto shift = u16_at(bytes, header::sector_shift);
    // A shift of 9 means sectors of 512 bytes, 12 means 4096. The file must be longer than one
    // sector, or chain() couldn't cut the header off.
    require_intact((shift == 9 || shift == 12) && bytes.size() > (std::size_t{1} << shift));
    sector_size_ = std::size_t{1} << shift;
    allocation_table_ = read_allocation_table();
    directory_ = chain(u32_at(bytes, header::first_directory_sector));
}

std::optional<std::string> CompoundFile::stream(std::string_view name) const {
    for (std::size_t offset = 0; offset + entry::size <= directory_.size(); offset += entry::size) {
        const auto found = slice(directory_, offset, entry::size);
        if (u8_at(found, entry::type) != stream_type || name_of(found) != name) {
            continue;
        }
        const auto first = u32_at(found, entry::first_sector);
        const auto size = u32_at(found, entry::stream_size);
        // Short streams are packed, in sectors of their own, into the stream of the root entry.
        const auto contents = size >= u32_at(bytes_, header::mini_stream_cutoff)
                                  ? chain(first)
                                  : follow(chain(u32_at(bytes_, header::first_mini_table_sector)),
                                           chain(u32_at(directory_, entry::first_sector)), mini_sector_size, first);
        // A chain is made of whole sectors, so what lies past the stream's size is cut off. A
        // chain shorter than that size is refused.
        return std::string{slice(contents, 0, size)};
    }
    return std::nullopt;
}

std::string_view CompoundFile::sector(std::uint32_t index) const {
    // The header takes the room of one sector, so with 512-byte sectors, sector 0 starts at byte
    // 512.
    return slice(bytes_, (std::size_t{index} + 1) * sector_size_, sector_size_);
}

std::string CompoundFile::read_allocation_table() const {
    constexpr std::size_t link_size = sizeof(std::uint32_t);
    const std::size_t count = u32_at(bytes_, header::table_sector_count);
    // Bounds the loops below by the size of the file, whatever count it states.
    require_intact(count <= bytes_.size() / sector_size_);

    std::string index{slice(bytes_, header::index, header::size - header::index)};
    // The header lists 109 table sectors. A further index sector keeps its last four bytes for the
    // number of the next one, so 512 bytes list 127 more: a count of 200 needs one of them.
    for (auto next = u32_at(bytes_, header::first_index_sector); index.size() < count * link_size;) {
        const auto more = sector(next);
        index += more.substr(0, sector_size_ - link_size);
        next = u32_at(more, sector_size_ - link_size);
    }

    std::string table;
    for (std::size_t i = 0; i < count; ++i) {
        table += sector(u32_at(index, i * link_size));
    }
    return table;
}

std::string CompoundFile::chain(std::uint32_t first_sector) const {
    return follow(allocation_table_, bytes_.substr(sector_size_), sector_size_, first_sector);
}

} // namespace quorin::formats::excel
