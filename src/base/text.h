// UTF-8 text, with white space and letter case as Unicode defines them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorin::text {

std::string trim(std::string_view text);
/// Trimmed, or nothing when that leaves nothing.
std::optional<std::string> trim_optional(const std::optional<std::string>& text);
std::string without_white_space(std::string_view text);
/// The runs of text between white space.
std::vector<std::string> words(std::string_view text);
/// Those runs, with one space between them.
std::string single_spaced(std::string_view text);
/// The pieces between any of these ASCII characters, empty ones included.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);
bool has_white_space(std::string_view text);
bool has_control_character(std::string_view text);
/// An ill-formed sequence of bytes, a control character, or one that turns the direction of the text after it. With
/// `keeps_lines`, line breaks and tabs don't count. Without `keeps_lines`, Unicode's invisible format characters
/// (zero-width ones, the byte order mark, the marks of direction, tags) and the line and paragraph separators count
/// too.
bool has_hidden_character(std::string_view text, bool keeps_lines);
/// A text from outside, such as a service's reply, as one of our sentences may show it: without control characters,
/// nor ones that turn or hide text, and with its line breaks and tabs as spaces.
std::string shown_in_a_sentence(std::string_view text);
std::size_t character_count(std::string_view text);
std::string first_characters(std::string_view text, std::size_t count);
/// Only the letters and digits, of any script.
std::string alphanumerics(std::string_view text);
/// The same with the marks that letters carry, which tell "ไม้" from "ไม".
std::string letters_marks_and_digits(std::string_view text);

std::string to_lower(std::string_view text);
std::string to_upper(std::string_view text);
/// Each letter without its accents: "Café Ltée" gives "Cafe Ltee".
std::string without_accents(std::string_view text);
/// Only A to Z are lowered, as by SQLite's NOCASE, which is what keeps names and codes unique in the books.
std::string to_ascii_lower(std::string text);

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool is_ascii_letter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
/// Exactly `count` ASCII digits.
bool is_digits(std::string_view text, std::size_t count);

std::string from_utf16(std::u16string_view units);

bool is_valid_utf8(std::string_view bytes);
/// Bytes that a program of Windows wrote in its own encoding.
std::string from_windows_1252(std::string_view bytes);
/// A file of text from another program: UTF-8 where it is well-formed as that, and Windows-1252, which spreadsheets and
/// accounting programs write where they don't write UTF-8, where it isn't. So no byte is lost, and no two texts of the
/// file that differ read alike.
std::string as_text(std::string_view bytes);
/// Each ill-formed sequence becomes U+FFFD.
std::string to_valid_utf8(std::string_view bytes);

} // namespace quorin::text
