// A workbook stores a date as a plain number. Only the number format of its cell's style tells the two apart.
#pragma once

#include "formats/workbook.h"

#include <map>

namespace quorin::formats::excel {

class NumberStyles {
public:
    void define_format(unsigned id, std::string_view code);
    /// Styles are numbered in the order they are added.
    void add_style(unsigned format_id) { format_of_style_.push_back(format_id); }
    void count_days_from_1904() { days_before_epoch_ = 1462; }

    Cell cell(double number, std::size_t style) const;

private:
    std::map<unsigned, bool> shows_date_;
    std::vector<unsigned> format_of_style_;
    int days_before_epoch_ = 0;
};

} // namespace quorin::formats::excel
