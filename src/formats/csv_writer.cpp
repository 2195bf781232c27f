/*
 * Appends records to one growing buffer, with commas between cells and CRLF after each record.
 * Text cells go through add_text() for quoting, while amounts are written as they are formatted.
 */
#include "formats/csv_writer.h"

#include <algorithm>

namespace quorin::formats {

void CsvWriter::add(std::initializer_list<Cell> record) {
    for (const auto& cell : record) {
        // Compares addresses, not values, so that a later cell equal to the first still gets its
        // comma.
        if (&cell != record.begin()) {
            bytes_ += ',';
        }
        if (const auto* text = std::get_if<std::string_view>(&cell)) {
            add_text(*text);
        } else if (const auto amount = std::get<std::optional<Cents>>(cell)) {
            // An empty amount writes nothing but keeps its place between the commas.
            bytes_ += money::format_plain(*amount);
        }
    }
    bytes_ += "\r\n";
}

void CsvWriter::add_text(std::string_view text) {
    const bool is_quoted =
        std::ranges::any_of(text, [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; });
    const std::string_view quote = is_quoted ? "\"" : "";
    bytes_ += quote;
    // A spreadsheet would run such a text as a formula, and memos and names can come from outside.
    if (text.substr(0, 1).find_first_of("=+-@\t\r") == 0) {
        // The apostrophe goes inside the quotes, so "-5, net" is written as "'-5, net". Amounts
        // don't pass through here, and negative ones stay numbers.
        bytes_ += '\'';
    }
    for (const char c : text) {
        if (c == '"') {
            bytes_ += c;
        }
        bytes_ += c;
    }
    bytes_ += quote;
}

} // namespace quorin::formats
