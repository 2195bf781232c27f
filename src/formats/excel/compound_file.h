// The container of an XLS workbook: a small file system whose streams are chains of sectors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorin::formats::excel {

class CompoundFile {
public:
    static constexpr std::string_view signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

    /// The bytes must outlive it.
    explicit CompoundFile(std::string_view bytes);

    /// The name is in lower case.
    std::optional<std::string> stream(std::string_view name) const;

private:
    std::string_view sector(std::uint32_t index) const;
    std::string read_allocation_table() const;
    std::string chain(std::uint32_t first_sector) const;

    std::string_view bytes_;
    std::size_t sector_size_;
    std::string allocation_table_;
    std::string directory_;
};

} // namespace quorin::formats::excel
