// How long a text that is kept in the books may be: room for any real document, and a bound on what a report, a
// package or a page must carry. The same limits hold wherever the text comes from.
#pragma once

#include "base/record.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace quorin::text {

inline constexpr std::size_t longest_name = 200;  ///< A name or a number.
inline constexpr std::size_t longest_note = 4000; ///< A memo, a description or a note.

/// For a file brought in from another program, whose texts the user can't shorten here.
inline constexpr std::string_view too_long_in_file =
    "That file holds a name or a number longer than 200 characters, or a memo, a description or a note longer than "
    "4,000. Shorten it in the program that made the file, then try again.";

/// The limit of a text, by the name of its column or member; none for texts that other rules bound.
std::optional<std::size_t> longest(std::string_view column);

bool fits(std::string_view column, std::string_view text);

/// Refuses a text that is too long for its column, or that holds a control character or one that turns the direction
/// of the text, in a sentence that names it. A memo, a description or a note keeps its line breaks and tabs. Books
/// that already hold such texts are read as they are.
void require_fits(std::string_view column, std::string_view text);

template <class T>
inline constexpr bool is_text = std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>>;

/// For a member that is a text, or an optional one.
template <class T>
    requires is_text<T>
bool member_fits(std::string_view column, const T& member) {
    if constexpr (std::same_as<T, std::string>) {
        return fits(column, member);
    } else {
        return !member || fits(column, *member);
    }
}

template <class T>
    requires is_text<T>
void require_member_fits(std::string_view column, const T& member) {
    if constexpr (std::same_as<T, std::string>) {
        require_fits(column, member);
    } else if (member) {
        require_fits(column, *member);
    }
}

/// Whether every text of a record fits, in its nested records and lists too.
template <class T>
bool all_fit(const T& value) {
    if constexpr (record::Record<T>) {
        bool fit = true;
        record::for_each_field(value, [&](const record::Field& field, const auto& member) {
            using Member = std::remove_cvref_t<decltype(member)>;
            if constexpr (is_text<Member>) {
                fit = fit && member_fits(field.column, member);
            } else {
                fit = fit && all_fit(member);
            }
        });
        return fit;
    } else if constexpr (record::is_list<T>) {
        return std::ranges::all_of(value, [](const auto& item) { return all_fit(item); });
    } else {
        return true;
    }
}

} // namespace quorin::text
