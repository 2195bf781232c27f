// A report file, CSV or Excel, as rows of texts whose columns are found by their headings.
#pragma once

#include "formats/workbook.h"
#include "platform/files.h"

#include <optional>

namespace quorin::quickbooks::sheet {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

/// A column's place in its rows, or nothing when the file has no such column.
using ColumnIndex = std::optional<std::size_t>;

/// Empty when there is no such column, or the row ends before it.
const std::string& cell(const Row& row, ColumnIndex column);

/// In lower case, with its dot.
std::string extension_of(const Path& path);

Rows load_sheet(const Path& path);
std::string cell_text(const formats::Cell& cell);

struct Column {
    std::vector<std::string_view> names; ///< Normalised.
    bool required = false;
};

struct Header {
    std::size_t row;
    std::vector<ColumnIndex> columns; ///< One for each wanted column.
};

/// The first row near the top that has every required column, and at least one of those wanted.
std::optional<Header> find_header(const Rows& rows, const std::vector<Column>& columns);

} // namespace quorin::quickbooks::sheet
