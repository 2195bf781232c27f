/*
 * Hands the bytes over unaltered and drops whatever is read.
 */
#include "formats/workbook.h"
#include "target.h"

void feed(std::string_view input) {
    quorin::formats::read_first_sheet(input);
}
