#include "reports/csv_export.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/files.h"

namespace quorin::reports {

void save_csv(const std::string& path, const std::string& contents) {
    require(text::to_lower(path).ends_with(".csv"), "Save the export as a .csv file.");
    const auto target = platform::checked_target(path);
    // Without the byte-order mark Excel doesn't take the file for UTF-8.
    platform::replace_file(target, "\xEF\xBB\xBF" + contents);
}

} // namespace quorin::reports
