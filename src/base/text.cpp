#include "base/text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace quorin::text {
namespace {

struct Character {
    UChar32 code; ///< Negative for an ill-formed sequence.
    std::string_view bytes;

    bool is_white_space() const {
        // Most text is ASCII, for which asking ICU would take most of the time.
        return code < 0x80 ? code == ' ' || (code >= '\t' && code <= '\r') : u_isUWhiteSpace(code) != 0;
    }
};

template <class Visit>
void for_each_character(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    for (std::size_t next = 0; next < text.size();) {
        const auto start = next;
        UChar32 code = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
        U8_NEXT(bytes, next, text.size(), code); // NOLINT(bugprone-inc-dec-in-conditions)
#pragma GCC diagnostic pop
        visit(Character{code, text.substr(start, next - start)});
    }
}

using CaseMapping = void(const char*, std::uint32_t, icu::StringPiece, icu::ByteSink&, icu::Edits*, UErrorCode&);

std::string map_case(std::string_view text, CaseMapping* map) {
    std::string mapped;
    icu::StringByteSink<std::string> sink{&mapped};
    UErrorCode status = U_ZERO_ERROR;
    map("", 0, icu::StringPiece{text.data(), static_cast<std::int32_t>(text.size())}, sink, nullptr, status);
    return mapped;
}

} // namespace

std::string trim(std::string_view text) {
    const char* first = nullptr;
    const char* last = nullptr;
    for_each_character(text, [&](Character c) {
        if (!c.is_white_space()) {
            first = first != nullptr ? first : c.bytes.data();
            last = c.bytes.data() + c.bytes.size();
        }
    });
    return first != nullptr ? std::string{first, last} : std::string{};
}

std::optional<std::string> trim_optional(const std::optional<std::string>& text) {
    auto trimmed = text ? trim(*text) : std::string{};
    return trimmed.empty() ? std::nullopt : std::optional{std::move(trimmed)};
}

std::string without_white_space(std::string_view text) {
    std::string kept;
    for (const auto& word : words(text)) {
        kept += word;
    }
    return kept;
}

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> found;
    bool in_word = false;
    for_each_character(text, [&](Character c) {
        if (!c.is_white_space()) {
            (in_word ? found.back() : found.emplace_back()) += c.bytes;
        }
        in_word = !c.is_white_space();
    });
    return found;
}

std::string single_spaced(std::string_view text) {
    auto spaced = trim(text);
    std::size_t size = 0;
    // Written over the text itself, never past the character being read.
    for_each_character(spaced, [&](Character c) {
        if (!c.is_white_space()) {
            for (const char byte : c.bytes) {
                spaced[size++] = byte;
            }
        } else if (spaced[size - 1] != ' ') {
            spaced[size++] = ' ';
        }
    });
    spaced.resize(size);
    return spaced;
}

std::vector<std::string_view> split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= text.size(); start += pieces.back().size() + 1) {
        pieces.push_back(text.substr(start, text.find_first_of(separators, start) - start));
    }
    return pieces;
}

bool has_white_space(std::string_view text) {
    return without_white_space(text).size() != text.size();
}

bool has_control_character(std::string_view text) {
    bool found = false;
    for_each_character(text, [&](Character c) { found = found || u_charType(c.code) == U_CONTROL_CHAR; });
    return found;
}

namespace {

// Embeddings, overrides and isolates turn the text after them around, so a name can show other than it reads.
bool turns_text(UChar32 code) {
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
}

/// Unicode's invisible format characters (zero-width spaces and joiners, the word joiner, the byte order mark, the
/// marks of direction, tags) hide inside a one-line text, so that two names that read alike differ; the line and
/// paragraph separators break it as a line break would.
bool hides_in_a_line(UChar32 code) {
    return u_charType(code) == U_FORMAT_CHAR || code == 0x2028 || code == 0x2029;
}

} // namespace

bool has_hidden_character(std::string_view text, bool keeps_lines) {
    const auto kept = [&](UChar32 code) { return keeps_lines && (code == '\n' || code == '\r' || code == '\t'); };
    bool found = false;
    // An ill-formed sequence is no character at all: each reader shows it as it likes, or not at all.
    for_each_character(text, [&](Character c) {
        found = found || c.code < 0 ||
                ((u_charType(c.code) == U_CONTROL_CHAR || turns_text(c.code)) && !kept(c.code)) ||
                (!keeps_lines && hides_in_a_line(c.code));
    });
    return found;
}

std::string shown_in_a_sentence(std::string_view text) {
    std::string shown;
    for_each_character(text, [&](Character c) {
        if (c.code == '\n' || c.code == '\r' || c.code == '\t' || c.code == 0x2028 || c.code == 0x2029) {
            shown += ' ';
        } else if (c.code < 0) {
            shown += "\uFFFD";
        } else if (u_charType(c.code) != U_CONTROL_CHAR && !turns_text(c.code) && !hides_in_a_line(c.code)) {
            shown += c.bytes;
        }
    });
    return shown;
}

std::size_t character_count(std::string_view text) {
    std::size_t count = 0;
    for_each_character(text, [&](Character) { ++count; });
    return count;
}

std::string first_characters(std::string_view text, std::size_t count) {
    std::string kept;
    std::size_t seen = 0;
    for_each_character(text, [&](Character c) { kept += seen++ < count ? c.bytes : ""; });
    return kept;
}

std::string alphanumerics(std::string_view text) {
    std::string kept;
    for_each_character(text, [&](Character c) {
        if (u_isUAlphabetic(c.code) != 0 || (U_GET_GC_MASK(c.code) & U_GC_N_MASK) != 0) {
            kept += c.bytes;
        }
    });
    return kept;
}

std::string letters_marks_and_digits(std::string_view text) {
    std::string kept;
    for_each_character(text, [&](Character c) {
        if (u_isUAlphabetic(c.code) != 0 || (U_GET_GC_MASK(c.code) & (U_GC_N_MASK | U_GC_M_MASK)) != 0) {
            kept += c.bytes;
        }
    });
    return kept;
}

std::string to_lower(std::string_view text) {
    return map_case(text, icu::CaseMap::utf8ToLower);
}

std::string to_upper(std::string_view text) {
    return map_case(text, icu::CaseMap::utf8ToUpper);
}

std::string without_accents(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const auto* decomposing = icu::Normalizer2::getNFDInstance(status);
    const auto decomposed = decomposing->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece{text.data(), static_cast<std::int32_t>(text.size())}), status);
    icu::UnicodeString bare;
    for (std::int32_t next = 0; next < decomposed.length();) {
        const auto code = decomposed.char32At(next);
        next += U16_LENGTH(code);
        // The accents are the marks that decomposing leaves after their letters.
        if (u_charType(code) != U_NON_SPACING_MARK) {
            bare.append(code);
        }
    }
    std::string result;
    bare.toUTF8String(result);
    return U_SUCCESS(status) ? result : std::string{text};
}

std::string to_ascii_lower(std::string text) {
    for (char& c : text) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return text;
}

bool is_digits(std::string_view text, std::size_t count) {
    return text.size() == count && std::ranges::all_of(text, is_digit);
}

std::string from_utf16(std::u16string_view units) {
    std::string text;
    icu::UnicodeString{units.data(), static_cast<std::int32_t>(units.size())}.toUTF8String(text);
    return text;
}

bool is_valid_utf8(std::string_view bytes) {
    bool valid = true;
    for_each_character(bytes, [&](Character c) { valid = valid && c.code >= 0; });
    return valid;
}

std::string from_windows_1252(std::string_view bytes) {
    // What 0x80 to 0x9F stand for; the five that Windows leaves unassigned stand for the control characters of those
    // numbers, as browsers read them, which the rule for texts then refuses.
    static constexpr std::array<char16_t, 32> high{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::u16string units;
    units.reserve(bytes.size());
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        units += byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : static_cast<char16_t>(byte);
    }
    return from_utf16(units);
}

std::string as_text(std::string_view bytes) {
    if (is_valid_utf8(bytes)) {
        return std::string{bytes};
    }
    // A file of UTF-8 into which a few texts were pasted from elsewhere keeps its own characters.
    std::string text;
    text.reserve(bytes.size());
    for_each_character(bytes,
                       [&](Character c) { text += c.code >= 0 ? std::string{c.bytes} : from_windows_1252(c.bytes); });
    return text;
}

std::string to_valid_utf8(std::string_view bytes) {
    if (is_valid_utf8(bytes)) {
        return std::string{bytes};
    }
    std::string text;
    for_each_character(bytes, [&](Character c) { text += c.code >= 0 ? c.bytes : "\uFFFD"; });
    return text;
}

} // namespace quorin::text
