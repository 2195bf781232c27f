// Writes comma-separated values for a spreadsheet: UTF-8 with a byte-order mark, and no text that would run as a
// formula.
#pragma once

#include "base/money.h"

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace quorin::formats {

class CsvWriter {
public:
    /// A text or an amount. No amount leaves the cell empty.
    using Cell = std::variant<std::string_view, std::optional<Cents>>;

    void add(std::initializer_list<Cell> record);
    std::string finish() && { return std::move(bytes_); }
    /// The bytes added since the last call, for a file that is written as its rows are made.
    std::string take() { return std::exchange(bytes_, {}); }

private:
    void add_text(std::string_view text);

    std::string bytes_ = "\xEF\xBB\xBF";
};

} // namespace quorin::formats
