// Little-endian fields of a binary file, with every read checked against its end.
#pragma once

#include "formats/read_error.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace quorin::formats::excel {

// The offset is checked first so that the subtraction can't wrap: in 10 bytes, offset 4 leaves 6,
// so a size of 7 is refused.
inline std::string_view slice(std::string_view bytes, std::size_t offset, std::size_t size) {
    require_intact(offset <= bytes.size() && size <= bytes.size() - offset);
    return bytes.substr(offset, size);
}

template <class Number>
Number number_at(std::string_view bytes, std::size_t offset) {
    static_assert(std::endian::native == std::endian::little);
    Number number{};
    // A field may lie at any alignment, so it is copied out rather than read through a cast
    // pointer.
    std::memcpy(&number, slice(bytes, offset, sizeof number).data(), sizeof number);
    return number;
}

inline constexpr auto u8_at = number_at<std::uint8_t>;
inline constexpr auto u16_at = number_at<std::uint16_t>;
inline constexpr auto u32_at = number_at<std::uint32_t>;

} // namespace quorin::formats::excel
