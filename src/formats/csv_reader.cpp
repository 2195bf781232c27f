/*
 * Splits the text into records by consuming one view from the front. next() steps over line
 * endings and gathers fields for as long as a comma follows, and read_field() stops in front of
 * the comma or line ending without taking it.
 */
#include "formats/csv_reader.h"

#include "formats/read_error.h"

#include <algorithm>

namespace quorin::formats {
namespace {

/// As many columns as a spreadsheet has.
constexpr std::size_t most_fields = 16'384;

bool ends_field(char c) {
    return c == ',' || c == '\r' || c == '\n';
}

} // namespace

CsvReader::CsvReader(std::string_view bytes) : rest_(bytes) {
    skip("\uFEFF");
}

bool CsvReader::next(std::vector<std::string>& fields) {
    fields.clear();
    // Takes the ending of the previous record along with blank lines, in any mix of CR and LF, so
    // a final line break yields no extra record.
    while (skip("\r") || skip("\n")) {
    }
    if (rest_.empty()) {
        return false;
    }
    // The body runs before the comma is looked for, so "a," gives two fields, the second one
    // empty.
    do {
        if (fields.size() == most_fields) {
            fail("a row has too many columns");
        }
        fields.push_back(read_field());
    } while (skip(","));
    return true;
}

std::string CsvReader::read_field() {
    std::string field;
    // Each pass takes the text up to the next quotation mark. If another mark follows directly,
    // the pair stands for one and the quoted part goes on: "a""b" reads as a"b. Commas and line
    // breaks inside are kept as text.
    for (bool quoted = skip("\""); quoted;) {
        const auto closing = rest_.find('"');
        if (closing == std::string_view::npos) {
            fail("the file ends inside a quoted field");
        }
        field += rest_.substr(0, closing);
        rest_.remove_prefix(closing + 1);
        quoted = skip("\"");
        field += quoted ? "\"" : "";
    }
    // A quotation mark anywhere but at the start is an ordinary character, as in 5" nails.
    const auto size = static_cast<std::size_t>(std::ranges::find_if(rest_, ends_field) - rest_.begin());
    field += rest_.substr(0, size);
    rest_.remove_prefix(size);
    return field;
}

bool CsvReader::skip(std::string_view expected) {
    const bool found = rest_.starts_with(expected);
    rest_.remove_prefix(found ? expected.size() : 0);
    return found;
}

} // namespace quorin::formats
