/*
 * Collects cells in any order and lays them out as the smallest rectangle that holds them. set()
 * checks the limits as its flat list grows; finish() checks the whole area before allocating it,
 * since two cells far apart can span a huge one.
 */
#include "formats/excel/grid_builder.h"

#include "formats/read_error.h"

#include <algorithm>

namespace quorin::formats::excel {
namespace {

constexpr std::uint64_t most_cells = 2'000'000;
/// One shared text can stand in every cell.
constexpr std::size_t most_text = std::size_t{64} << 20;

void require_small_enough(bool fits) {
    if (!fits) {
        fail("the sheet is too large");
    }
}

} // namespace

void GridBuilder::set(std::uint32_t row, std::uint32_t column, Cell cell) {
    const auto* text = std::get_if<std::string>(&cell);
    // An empty cell is dropped, so it neither widens the rectangle nor overwrites an earlier
    // value.
    if (std::holds_alternative<std::monostate>(cell) || (text != nullptr && text->empty())) {
        return;
    }
    text_size_ += text != nullptr ? text->size() : 0;
    require_small_enough(cells_.size() < most_cells && text_size_ <= most_text);
    cells_.push_back({row, column, std::move(cell)});
}

Grid GridBuilder::finish() && {
    if (cells_.empty()) {
        return {};
    }
    const auto [top, bottom] = std::ranges::minmax_element(cells_, {}, &Placed::row);
    const auto [left, right] = std::ranges::minmax_element(cells_, {}, &Placed::column);
    const auto height = std::uint64_t{bottom->row} - top->row + 1;
    const auto width = std::uint64_t{right->column} - left->column + 1;
    require_small_enough(width <= most_cells / height);

    Grid grid(height, std::vector<Cell>(width));
    for (auto& [row, column, cell] : cells_) {
        // With rows 3 to 5 and columns 1 to 2, the cell at row 4, column 2 goes to [1][1]. Of two
        // cells for one place, the later wins.
        grid[row - top->row][column - left->column] = std::move(cell);
    }
    return grid;
}

} // namespace quorin::formats::excel
