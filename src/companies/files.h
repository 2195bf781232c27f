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

/// "Smith & Sons Inc." gives "smith-sons-inc". A name without ASCII letters or digits keeps the letters and digits of
/// its own script; one without any gives nothing. Short enough that every file named from it fits on any disk.
std::string slug(std::string_view name);

/// The file that a company's books take in the folder, and the books that they would replace there.
struct CompanyFile {
    std::string file;
    /// The name in the books that are there now, if any are.
    std::optional<std::string> replaced_name;
};

/// The file of `ending` that holds the books with this books id, whatever they are named now; else the first of "slug",
/// "slug-2", "slug-3", … followed by `ending` that is free, or holds books of the same name, however it is spelled or
/// punctuated. Names whose slugs are one, such as "北京 Trading Ltd" and "上海 Trading Ltd", so get files of their own.
/// Books that can't be read are taken to be the company's, as their file's name says. The name's slug must not be
/// empty. An `ending` other than the company file's extension is of accountants' copies.
CompanyFile file_for(const Path& folder, std::string_view name, const std::optional<std::string>& books_id,
                     std::string_view ending = file_extension);

/// The path of an existing company file. The name can't lead out of the folder.
Path resolve_file(const Path& folder, const std::string& file);

/// By name. A file that can't be read is listed under its file name, and shows its error when it is opened.
std::vector<CompanyListEntry> list(const Path& folder);

CompanyListEntry create(const Path& folder, std::string_view name, std::uint32_t fiscal_year_start_month,
                        const std::vector<std::string>& module_keys);

} // namespace quorin::companies
