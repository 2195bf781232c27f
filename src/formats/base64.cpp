/*
 * Converts bytes to padded base64 and back. Both directions share one alphabet and shift data
 * through a 32-bit buffer, counting how many of its low bits still wait to be written.
 */
#include "formats/base64.h"

#include <array>
#include <cstdint>

namespace quorin::base64 {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t not_in_alphabet = 0xFF;

// The alphabet inverted at compile time: 'B' maps to 1, while '=' and other outside characters
// keep 0xFF, which can't clash with the values 0 to 63.
constexpr auto values = [] {
    std::array<std::uint8_t, 256> table{};
    table.fill(not_in_alphabet);
    for (std::uint8_t value = 0; const char letter : alphabet) {
        table[static_cast<unsigned char>(letter)] = value++;
    }
    return table;
}();

} // namespace

std::string encode(std::string_view bytes) {
    // Filled with '=' so that the padding is whatever stays unwritten: one byte makes four
    // characters, of which two are overwritten.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    auto out = text.begin();
    std::uint32_t bits = 0;
    unsigned bit_count = 0;
    for (const char byte : bytes) {
        bits = bits << 8U | static_cast<unsigned char>(byte);
        for (bit_count += 8; bit_count >= 6; bit_count -= 6) {
            *out++ = alphabet[bits >> (bit_count - 6) & 0x3FU];
        }
    }
    // Two or four bits are left over and are filled up with zeros on the right. The byte 'A'
    // writes 'Q' and leaves 01, which becomes 010000, another 'Q', giving "QQ==".
    if (bit_count > 0) {
        *out = alphabet[bits << (6 - bit_count) & 0x3FU];
    }
    return text;
}

std::optional<std::string> decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    // At most two signs are removed; a '=' anywhere else stays in the text and fails the lookup
    // below.
    text.remove_suffix(text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0);

    std::string bytes;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    unsigned bit_count = 0;
    for (const char letter : text) {
        const auto value = values[static_cast<unsigned char>(letter)];
        if (value == not_in_alphabet) {
            return std::nullopt;
        }
        bits = bits << 6U | value;
        bit_count += 6;
        if (bit_count >= 8) {
            bit_count -= 8;
            bytes.push_back(static_cast<char>(bits >> bit_count));
        }
    }
    // Leftover bits must be the zeros that encode fills in. "QQ==" passes, but "QR==" leaves 0001
    // and is refused, so no two texts decode to the same bytes.
    if ((bits & ((1U << bit_count) - 1)) != 0) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace quorin::base64
