// The company files on this computer. A company is known by its file's name in the companies folder.
#pragma once

#include "db/connection.h"

namespace quorin::companies {

inline constexpr std::string_view file_extension = ".sqlite";

struct CompanyListEntry {
    std::string file;
    std::string name;
    bool accountant_copy;
    /// What, with the file, tells apart companies of the same name.
    std::optional<Date> last_entry_date;
};
QUORIN_RECORD(CompanyListEntry, file, name, accountant_copy, last_entry_date)

/// Created when it is missing.
Path companies_folder(const Path& app_folder);

/// "Smith & Sons Inc." gives "smith-sons-inc". A name without ASCII letters or digits gives nothing.
std::string slug(std::string_view name);

/// The path of an existing company file. The name can't lead out of the folder.
Path resolve_file(const Path& folder, const std::string& file);

/// By name. A file that can't be read is listed under its file name, and shows its error when it is opened.
std::vector<CompanyListEntry> list(const Path& folder);

CompanyListEntry create(const Path& folder, std::string_view name, std::uint32_t fiscal_year_start_month,
                        const std::vector<std::string>& module_keys);

} // namespace quorin::companies
