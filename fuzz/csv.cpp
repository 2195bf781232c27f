/*
 * Reads every record and drops it; only getting through matters.
 */
#include "formats/csv_reader.h"
#include "target.h"

void feed(std::string_view input) {
    quorin::formats::CsvReader reader{input};
    for (std::vector<std::string> fields; reader.next(fields);) {
    }
}
