// The two workbook formats behind `read_first_sheet`.
#pragma once

#include "formats/workbook.h"

namespace quorin::formats::excel {

Grid read_xlsx(std::string_view bytes);
Grid read_xls(std::string_view bytes);

inline constexpr const char* no_sheets = "the workbook has no sheets";

} // namespace quorin::formats::excel
