// Reads comma-separated values as spreadsheets write them: any line ending, quoted line breaks, ragged rows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorin::formats {

class CsvReader {
public:
    /// The bytes must outlive the reader. A byte-order mark at their start is skipped.
    explicit CsvReader(std::string_view bytes);

    /// Puts the next record's raw fields into `fields`; false at the end. A blank line is no record.
    bool next(std::vector<std::string>& fields);

private:
    std::string read_field();
    bool skip(std::string_view expected);

    std::string_view rest_;
};

} // namespace quorin::formats
