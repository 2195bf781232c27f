// Gathers a sheet's cells into a grid, with bounds on what a small hostile file can make us allocate.
#pragma once

#include "formats/workbook.h"

#include <cstdint>

namespace quorin::formats::excel {

class GridBuilder {
public:
    void set(std::uint32_t row, std::uint32_t column, Cell cell);
    Grid finish() &&;

private:
    struct Placed {
        std::uint32_t row;
        std::uint32_t column;
        Cell cell;
    };

    std::vector<Placed> cells_;
    std::size_t text_size_ = 0;
};

} // namespace quorin::formats::excel
