// The records that an XLS workbook's stream is made of (BIFF8).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quorin::formats::excel {

/// A record, read from front to back. One that is too long carries on in the continuation records behind it.
class BiffRecord {
public:
    /// Takes the record at the front of `stream` off it.
    explicit BiffRecord(std::string_view& stream);

    std::uint16_t type() const { return type_; }
    /// What is left of the part being read.
    std::string_view data() const { return parts_[part_]; }
    bool at_end() const { return data().empty() && part_ + 1 == parts_.size(); }

    void skip(std::size_t size);
    /// A text with a 16-bit length, as UTF-8 and without its formatting.
    std::string read_text();

private:
    std::string_view take(std::size_t size);
    void next_part();

    std::uint16_t type_;
    std::vector<std::string_view> parts_;
    std::size_t part_ = 0;
};

} // namespace quorin::formats::excel
