/*
 * Turns the bytes of a report file into rows of text, then finds which row holds the headings.
 * load_sheet picks the CSV or the workbook reader by the file's extension, and both give the same
 * Rows, so later code needn't know the format. find_header works on those rows, and the column
 * places it returns are meant for cell, which also copes with short rows.
 */
#include "quickbooks/sheet.h"

#include "base/text.h"
#include "formats/csv_reader.h"
#include "formats/read_error.h"
#include "quickbooks/cells.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace quorin::quickbooks::sheet {
namespace {

constexpr std::size_t largest_file = std::size_t{64} << 20;
// Counted over the whole CSV file, so a few very wide rows are refused as well as many narrow
// ones.
constexpr std::size_t most_cells = 2'000'000;
/// Far more than any business's report, and few enough that a preview of them stays small in memory.
constexpr std::size_t most_rows = 100'000;
constexpr std::size_t most_title_rows = 30;

Rows csv_rows(std::string_view bytes) {
    Rows rows;
    std::size_t cell_count = 0;
    const auto text = text::as_text(bytes);
    formats::CsvReader reader{text};
    for (Row row; reader.next(row);) {
        cell_count += row.size();
        if (cell_count > most_cells) {
            formats::fail("the sheet is too large");
        }
        // Checked before the row is added: row 100,000 is kept and the next one is refused.
        if (rows.size() == most_rows) {
            formats::fail("it has too many rows");
        }
        std::ranges::transform(row, std::back_inserter(rows.emplace_back()), field_text);
    }
    return rows;
}

Rows workbook_rows(std::string_view bytes) {
    Rows rows;
    for (const auto& cells : formats::read_first_sheet(bytes)) {
        if (rows.size() == most_rows) {
            formats::fail("it has too many rows");
        }
        std::ranges::transform(cells, std::back_inserter(rows.emplace_back()), cell_text);
    }
    return rows;
}

// The visitor behind cell_text, with an overload for each kind of cell. A blank cell becomes empty
// text, and a date keeps only its day: "2024-03-15T09:30:00" gives "2024-03-15".
struct CellText {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& value) const { return text::trim(value); }
    std::string operator()(bool value) const { return value ? "true" : "false"; }
    std::string operator()(const formats::IsoDateTime& value) const { return text::first_characters(value.text, 10); }

    /// The shortest text that reads back as the same number, which is what was typed into the cell.
    std::string operator()(double value) const {
        // Fixed notation never uses an exponent, so the largest doubles run to 309 digits and the
        // tiniest to over 320 characters. The buffer must hold those.
        std::array<char, 400> digits{};
        return {digits.data(), std::to_chars(digits.begin(), digits.end(), value, std::chars_format::fixed).ptr};
    }

    std::string operator()(formats::DayCount value) const {
        // Day 45000 gives 2023-03-15. Counts outside the range become empty text, and the + 1
        // admits a time of day on the latest date, which the cast then drops.
        const Date day_zero{1899, 12, 30};
        const bool is_date = value.days >= 1 && value.days < day_zero.days_until(Date::latest()) + 1;
        return is_date ? day_zero.plus_days(static_cast<std::int64_t>(value.days)).iso() : "";
    }
};

} // namespace

const std::string& cell(const Row& row, ColumnIndex column) {
    // Static because a reference to it is returned. Otherwise the result points into the row,
    // which must outlive it.
    static const std::string empty;
    return column && *column < row.size() ? row[*column] : empty;
}

std::string extension_of(const Path& path) {
    return text::to_lower(path.extension().native());
}

Rows load_sheet(const Path& path) {
    const auto extension = extension_of(path);
    const auto name = path.has_filename() ? path.filename().native() : "the file";
    require(extension == ".csv" || extension == ".xls" || extension == ".xlsx",
            "{} isn't an Excel (.xlsx) or CSV file. Export it from QuickBooks again.", name);
    try {
        const auto bytes = platform::read_file(path, largest_file);
        return extension == ".csv" ? csv_rows(bytes) : workbook_rows(bytes);
    } catch (const AppError& error) {
        // Puts the file's name before the reader's own complaint.
        refuse("Couldn't read {}: {}", name, error.text());
    }
}

std::string cell_text(const formats::Cell& cell) {
    return std::visit(CellText{}, cell);
}

std::optional<Header> find_header(const Rows& rows, const std::vector<Column>& columns) {
    for (std::size_t index = 0; index < std::min(rows.size(), most_title_rows); ++index) {
        Row headings;
        std::ranges::transform(rows[index], std::back_inserter(headings), normalize);

        Header header{index};
        bool has_any = false;
        bool has_required = true;
        for (const auto& column : columns) {
            // Finds the leftmost heading that matches any of the names; the order of the names
            // doesn't matter.
            const auto heading = std::ranges::find_first_of(headings, column.names);
            const bool is_found = heading != headings.end();
            header.columns.push_back(is_found ? ColumnIndex{heading - headings.begin()} : std::nullopt);
            has_any = has_any || is_found;
            has_required = has_required && (is_found || !column.required);
        }
        // Without has_any, a blank row would pass whenever no column is required.
        if (has_any && has_required) {
            return header;
        }
    }
    return std::nullopt;
}

} // namespace quorin::quickbooks::sheet
