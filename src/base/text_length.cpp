#include "base/text_length.h"

#include "base/error.h"
#include "base/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorin::text {

namespace {

/// Whether the column is the word, or ends in it after an underscore, as "contact_name" does "name".
bool is(std::string_view column, std::string_view word) {
    return column == word ||
           (column.size() > word.size() && column.ends_with(word) && column[column.size() - word.size() - 1] == '_');
}

enum class Lines { one, many };

/// How a text may be laid out, by the name of its column, where the name says: a name, a number, an e-mail address
/// and the like keep to one line, and a memo, a description, a note, an address and the footer keep their lines.
std::optional<Lines> named_lines_of(std::string_view column) {
    if (longest(column) == longest_name) {
        return Lines::one;
    }
    for (const std::string_view word : {"email", "phone", "city", "postal_code", "reference", "website", "sin"}) {
        if (is(column, word)) {
            return Lines::one;
        }
    }
    for (const std::string_view word : {"address", "address_line1", "address_line2"}) {
        if (is(column, word)) {
            return Lines::many;
        }
    }
    return longest(column) ? std::optional{Lines::many} : std::nullopt;
}

/// Texts that are never kept as texts in the books, and hold whatever they carry: a file's content, the path of a
/// file, its name in the companies folder, which has a rule of its own, and a service's key, kept in the keyring.
bool carries_anything(std::string_view column) {
    for (const std::string_view word : {"contents", "data_base64", "path", "folder", "file", "key", "account_list",
                                        "trial_balance", "vendors", "unpaid_bills", "employees"}) {
        if (column == word) {
            return true;
        }
    }
    return false;
}

/// Every text that the books keep keeps to one line, unless it is one of the few that keep their lines, so that a
/// text added later comes under the rule without being named here.
std::optional<Lines> lines_of(std::string_view column) {
    if (carries_anything(column)) {
        return std::nullopt;
    }
    return named_lines_of(column).value_or(Lines::one);
}

/// "address_line1" reads as "address line".
std::string label_of(std::string_view column) {
    std::string label{column.substr(0, column.find_last_not_of("0123456789") + 1)};
    std::ranges::replace(label, '_', ' ');
    return label;
}

bool is_clean_as(std::optional<Lines> lines, std::string_view text) {
    return !lines || !has_hidden_character(text, *lines == Lines::many);
}

} // namespace

std::optional<std::size_t> longest(std::string_view column) {
    // A file's name is bounded by the file system that it came from.
    if (column == "file_name") {
        return std::nullopt;
    }
    if (is(column, "name") || is(column, "number") || is(column, "vendor") || is(column, "customer")) {
        return longest_name;
    }
    if (is(column, "memo") || is(column, "description") || is(column, "note") || is(column, "notes") ||
        is(column, "footer")) {
        return longest_note;
    }
    return std::nullopt;
}

bool fits(std::string_view column, std::string_view text) {
    const auto limit = longest(column);
    // A character takes at least one byte, so most texts need no counting.
    return !limit || text.size() <= *limit || character_count(text) <= *limit;
}

bool is_clean(std::string_view column, std::string_view text) {
    return is_clean_as(lines_of(column), text);
}

bool keeps_lines(std::string_view column) {
    return lines_of(column) == Lines::many;
}

bool is_clean_where_named(std::string_view column, std::string_view text) {
    return is_clean_as(named_lines_of(column), text);
}

void require_clean_in_file(std::string_view column, std::string_view text) {
    if (is_clean(column, text)) {
        return;
    }
    refuse("{}", lines_of(column) == Lines::many ? hidden_note_in_file : hidden_name_in_file);
}

namespace {

void require_fits_by(std::string_view column, std::string_view text,
                     bool (*clean)(std::string_view, std::string_view)) {
    const auto label = label_of(column);
    // Such characters would go out raw into every list, report and file that shows the text.
    if (!clean(column, text)) {
        refuse("{}", lines_of(column) == Lines::many
                         ? fmt::format("The {} can't hold control characters, or characters that turn the direction "
                                       "of the text, other than line breaks and tabs.",
                                       label)
                         : fmt::format("Keep the {} to one line, without tabs, control characters or characters that "
                                       "turn the direction of the text.",
                                       label));
    }
    if (fits(column, text)) {
        return;
    }
    const auto limit = *longest(column);
    refuse("Keep the {} to {} characters or fewer.", label,
           limit < 1000 ? fmt::format("{}", limit) : fmt::format("{},{:03}", limit / 1000, limit % 1000));
}

} // namespace

void require_fits(std::string_view column, std::string_view text) {
    require_fits_by(column, text, is_clean);
}

void require_fits_where_named(std::string_view column, std::string_view text) {
    require_fits_by(column, text, is_clean_where_named);
}

} // namespace quorin::text
