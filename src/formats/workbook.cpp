/*
 * Picks the XLSX or XLS reader by the leading bytes alone, so a file's name plays no part, and
 * refuses whatever matches neither.
 */
#include "formats/workbook.h"

#include "formats/excel/compound_file.h"
#include "formats/excel/readers.h"
#include "formats/read_error.h"

namespace quorin::formats {

Grid read_first_sheet(std::string_view bytes) {
    if (bytes.starts_with("PK")) {
        return excel::read_xlsx(bytes);
    }
    if (bytes.starts_with(excel::CompoundFile::signature)) {
        return excel::read_xls(bytes);
    }
    fail("it isn't an Excel workbook");
}

} // namespace quorin::formats
