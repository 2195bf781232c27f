// One CSV file of a Wave export, read a row at a time: years of history would be too much to hold as cells.
#pragma once

#include "formats/csv_reader.h"
#include "quickbooks/sheet.h"

#include <map>

namespace quorin::wave {

using quickbooks::sheet::ColumnIndex;

class Sheet {
public:
    /// Reads the header row. The bytes must outlive the sheet.
    explicit Sheet(std::string_view bytes);

    /// The column with one of these normalised headings, or else the first whose heading begins with one: Wave adds
    /// remarks to some, as in "Debit Amount (Two Column Approach)".
    ColumnIndex find_column(std::initializer_list<std::string_view> candidates) const;

    /// False at the end.
    bool next_row();
    /// The bytes as they stand in the file.
    const std::string& field(ColumnIndex column) const;
    /// The same as text, trimmed.
    std::string cell(ColumnIndex column) const;
    /// The same, single-spaced.
    std::string clean_cell(ColumnIndex column) const;

private:
    formats::CsvReader reader_;
    std::map<std::string, std::size_t, std::less<>> columns_;
    quickbooks::sheet::Row row_;
    std::size_t row_count_ = 0;
};

} // namespace quorin::wave
