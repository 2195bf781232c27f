// Reads the first sheet of an Excel workbook, XLSX or XLS. A formula gives the result that was saved with it.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quorin::formats {

/// A number shown as a date: days since 1899-12-30, whichever date system the workbook has.
struct DayCount {
    double days;
    bool operator==(const DayCount&) const = default;
};

struct IsoDateTime {
    std::string text;
    bool operator==(const IsoDateTime&) const = default;
};

/// An error value such as #N/A is as good as empty. A `double` is all that a workbook keeps of a number.
using Cell = std::variant<std::monostate, double, std::string, bool, DayCount, IsoDateTime>;

/// The smallest rectangle that holds every cell with something in it, by rows.
using Grid = std::vector<std::vector<Cell>>;

/// The contents tell which format it is. Failures are `AppError::Kind::Io`, described to fit inside a sentence.
Grid read_first_sheet(std::string_view bytes);

} // namespace quorin::formats
