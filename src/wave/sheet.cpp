/*
 * Reads a table one row at a time: the first row becomes a map from normalized heading to column,
 * and each next_row replaces the row that the cell accessors read.
 */
#include "wave/sheet.h"

#include "base/text.h"
#include "formats/read_error.h"
#include "quickbooks/cells.h"

namespace quorin::wave {
namespace {

/// A row that is kept takes far more memory than its few bytes in the file.
constexpr std::size_t most_rows = 400'000;

} // namespace

Sheet::Sheet(std::string_view bytes) : reader_(bytes) {
    reader_.next(row_);
    for (std::size_t column = 0; column < row_.size(); ++column) {
        columns_[quickbooks::sheet::normalize(cell(column))] = column;
    }
}

// Tries every candidate for an exact heading before accepting any prefix. Among headings that
// share a prefix the leftmost column wins, whatever order the map yields them in: for "date",
// "date paid" in column 1 beats "date due" in column 2.
ColumnIndex Sheet::find_column(std::initializer_list<std::string_view> candidates) const {
    for (const auto candidate : candidates) {
        if (const auto exact = columns_.find(candidate); exact != columns_.end()) {
            return exact->second;
        }
    }
    for (const auto candidate : candidates) {
        ColumnIndex first;
        for (const auto& [heading, column] : columns_) {
            if (heading.starts_with(candidate)) {
                first = std::min(first.value_or(column), column);
            }
        }
        if (first) {
            return first;
        }
    }
    return std::nullopt;
}

bool Sheet::next_row() {
    if (row_count_++ > most_rows) {
        formats::fail("it has too many rows");
    }
    return reader_.next(row_);
}

const std::string& Sheet::field(ColumnIndex column) const {
    return quickbooks::sheet::cell(row_, column);
}

std::string Sheet::cell(ColumnIndex column) const {
    return quickbooks::sheet::field_text(field(column));
}

std::string Sheet::clean_cell(ColumnIndex column) const {
    return text::single_spaced(cell(column));
}

} // namespace quorin::wave
