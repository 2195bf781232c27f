#include "base/text_length.h"

#include "base/error.h"
#include "base/text.h"

#include <fmt/format.h>

#include <algorithm>

namespace quorin::text {

std::optional<std::size_t> longest(std::string_view column) {
    const auto is = [&](std::string_view word) {
        return column == word || (column.size() > word.size() && column.ends_with(word) &&
                                  column[column.size() - word.size() - 1] == '_');
    };
    // A file's name is bounded by the file system that it came from.
    if (column == "file_name") {
        return std::nullopt;
    }
    if (is("name") || is("number") || is("vendor") || is("customer")) {
        return longest_name;
    }
    if (is("memo") || is("description") || is("note") || is("notes") || is("footer")) {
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
    const auto limit = longest(column);
    return !limit || !has_hidden_character(text, *limit == longest_note);
}

void require_clean_in_file(std::string_view column, std::string_view text) {
    if (is_clean(column, text)) {
        return;
    }
    refuse("{}", longest(column) == longest_note ? hidden_note_in_file : hidden_name_in_file);
}

void require_fits(std::string_view column, std::string_view text) {
    const auto limit = longest(column);
    if (!limit) {
        return;
    }
    std::string label{column};
    std::ranges::replace(label, '_', ' ');
    // Such characters would go out raw into every list, report and file that shows the text.
    const bool keeps_lines = *limit == longest_note;
    if (!is_clean(column, text)) {
        refuse("{}", keeps_lines ? fmt::format("The {} can't hold control characters, or characters that turn the "
                                               "direction of the text, other than line breaks and tabs.",
                                               label)
                                 : fmt::format("Keep the {} to one line, without tabs, control characters or "
                                               "characters that turn the direction of the text.",
                                               label));
    }
    if (fits(column, text)) {
        return;
    }
    refuse("Keep the {} to {} characters or fewer.", label,
           *limit < 1000 ? fmt::format("{}", *limit) : fmt::format("{},{:03}", *limit / 1000, *limit % 1000));
}

} // namespace quorin::text
