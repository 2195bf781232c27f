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

inline constexpr std::string_view hidden_name_in_file =
    "That file holds a name, a number or another one-line text with a tab, a line break, another control character "
    "or a character that turns the direction of the text. Take it out in the program that made the file, then try "
    "again.";
inline constexpr std::string_view hidden_note_in_file =
    "That file holds a memo, a description, a note or an address with a control character other than a line break "
    "or a tab, or with a character that turns the direction of the text. Take it out in the program that made the "
    "file, then try again.";

/// The limit of a text, by the name of its column or member; none for texts that other rules bound.
std::optional<std::size_t> longest(std::string_view column);

bool fits(std::string_view column, std::string_view text);

/// Refuses a text that is too long for its column, or that holds a control character or one that turns the direction
/// of the text, in a sentence that names it. A memo, a description, a note, an address or the footer keeps its line
/// breaks and tabs; every other text the books keep keeps to one line, without zero-width characters or line and
/// paragraph separators either. Only a file's content or path, and a key, hold whatever they carry. Books that already
/// hold such texts are read as they are.
void require_fits(std::string_view column, std::string_view text);

/// The same for texts that aren't all kept, such as a service's reply, whose columns the rule knows only where their
/// names say what they are.
void require_fits_where_named(std::string_view column, std::string_view text);

template <class T>
inline constexpr bool is_text = std::same_as<T, std::string> || std::same_as<T, std::optional<std::string>>;

/// Whether the text holds no control character, nor one that turns the direction of the text, as `require_fits`
/// refuses them: a memo, a description, a note or an address may hold line breaks and tabs.
bool is_clean(std::string_view column, std::string_view text);
bool is_clean_where_named(std::string_view column, std::string_view text);
/// Whether a text of that column keeps its line breaks and tabs.
bool keeps_lines(std::string_view column);

/// For a member that is a text, or an optional one.
template <class T, class Check>
    requires is_text<T>
bool member_holds(std::string_view column, const T& member, const Check& check) {
    if constexpr (std::same_as<T, std::string>) {
        return check(column, member);
    } else {
        return !member || check(column, *member);
    }
}

template <class T>
    requires is_text<T>
bool member_fits(std::string_view column, const T& member) {
    return member_holds(column, member, fits);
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

/// Whether the check holds for every text of a record, in its nested records and lists too.
template <class T, class Check>
bool every_text(const T& value, const Check& check) {
    if constexpr (record::Record<T>) {
        bool holds = true;
        record::for_each_field(value, [&](const record::Field& field, const auto& member) {
            using Member = std::remove_cvref_t<decltype(member)>;
            if constexpr (is_text<Member>) {
                holds = holds && member_holds(field.column, member, check);
            } else {
                holds = holds && every_text(member, check);
            }
        });
        return holds;
    } else if constexpr (record::is_list<T>) {
        return std::ranges::all_of(value, [&](const auto& item) { return every_text(item, check); });
    } else if constexpr (record::is_a<T, std::optional>) {
        return !value || every_text(*value, check);
    } else {
        return true;
    }
}

template <class T>
bool all_fit(const T& value) {
    return every_text(value, fits);
}

/// `require_fits` for every text of a record, in its nested records and lists too.
template <class T>
void require_all_fit(const T& value) {
    every_text(value, [](std::string_view column, std::string_view text) {
        require_fits(column, text);
        return true;
    });
}

/// For a file that our own program wrote, which can hold only what the books take in.
template <class T>
bool all_clean(const T& value) {
    return every_text(value, is_clean);
}

/// For a file brought in from another program: refuses a text that `is_clean` refuses, in a sentence that says what
/// kind of text it is and where to mend it, since the user can't mend it here.
void require_clean_in_file(std::string_view column, std::string_view text);

template <class T>
void require_all_clean_in_file(const T& value) {
    every_text(value, [](std::string_view column, std::string_view text) {
        require_clean_in_file(column, text);
        return true;
    });
}

} // namespace quorin::text
