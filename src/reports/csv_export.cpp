#include "reports/csv_export.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/files.h"

namespace quorin::reports {

void save_csv(const Path& path, const std::string& contents) {
    require(text::to_lower(path.native()).ends_with(".csv"), "Save the export as a .csv file.");
    // Without the byte-order mark Excel doesn't take the file for UTF-8.
    platform::replace_file(path, "\xEF\xBB\xBF" + contents);
}

} // namespace quorin::reports
