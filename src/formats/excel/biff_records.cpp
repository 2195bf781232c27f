/*
 * Joins a BIFF record with the continuation records behind it and hands out its bytes from front
 * to back. The constructor moves the caller's stream past all of them; take() then shortens the
 * current part as it is read, and next_part() moves on once it is used up. The parts are views, so
 * the stream's bytes must outlive the record.
 */
#include "formats/excel/biff_records.h"

#include "base/text.h"
#include "formats/excel/bytes.h"

namespace quorin::formats::excel {
namespace {

constexpr std::uint16_t continuation = 0x3C;
constexpr std::size_t record_header_size = 4;

constexpr std::uint8_t wide_characters = 0x01;
constexpr std::uint8_t has_phonetics = 0x04;
constexpr std::uint8_t has_formatting = 0x08;
constexpr std::size_t formatting_run_size = 4;

} // namespace

BiffRecord::BiffRecord(std::string_view& stream) : type_(u16_at(stream, 0)) {
    do {
        parts_.push_back(slice(stream, record_header_size, u16_at(stream, 2)));
        stream.remove_prefix(record_header_size + parts_.back().size());
    } while (stream.size() >= record_header_size && u16_at(stream, 0) == continuation);
}

// A size that just reaches the end of a part stops there without moving on, so a skip to the
// record's very end doesn't ask for a part that isn't there.
void BiffRecord::skip(std::size_t size) {
    while (size > data().size()) {
        size -= data().size();
        next_part();
    }
    take(size);
}

std::string BiffRecord::read_text() {
    if (data().empty()) {
        next_part();
    }
    const std::size_t length = u16_at(take(2), 0);
    auto flags = u8_at(take(1), 0);
    // Both sizes stand before the characters, the run count first, while the data they measure
    // comes after them.
    const std::size_t runs = (flags & has_formatting) != 0 ? u16_at(take(2), 0) : 0;
    const std::size_t phonetics_size = (flags & has_phonetics) != 0 ? u32_at(take(4), 0) : 0;

    std::u16string characters;
    while (characters.size() < length) {
        if (data().empty()) {
            // Each part of a split text says anew how wide its characters are.
            next_part();
            flags = u8_at(take(1), 0);
        } else {
            characters +=
                static_cast<char16_t>((flags & wide_characters) != 0 ? u16_at(take(2), 0) : u8_at(take(1), 0));
        }
    }
    skip(runs * formatting_run_size + phonetics_size);
    return text::from_utf16(characters);
}

std::string_view BiffRecord::take(std::size_t size) {
    const auto taken = slice(data(), 0, size);
    parts_[part_].remove_prefix(size);
    return taken;
}

void BiffRecord::next_part() {
    require_intact(++part_ < parts_.size());
}

} // namespace quorin::formats::excel
