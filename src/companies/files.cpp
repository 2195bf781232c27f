#include "companies/files.h"

#include "base/name_key.h"
#include "base/text.h"
#include "companies/books_id.h"
#include "companies/details.h"
#include "db/company_file.h"
#include "db/pending_database.h"
#include "modules/modules.h"

#include <algorithm>

namespace quorin::companies {
namespace {

CompanyListEntry describe(const Path& path) {
    CompanyListEntry entry{.file = path.filename(), .name = path.filename()};
    try {
        db::Connection books{path, db::Connection::Access::read_only};
        entry.name = books.one<std::string>("SELECT name FROM company_info WHERE id = 1");
        entry.accountant_copy = books.one<bool>("SELECT copy_id IS NOT NULL FROM company_info WHERE id = 1");
        entry.last_entry_date = books.one<std::optional<Date>>("SELECT max(date) FROM journal_entries");
    } catch (const AppError&) {
        // Damaged, or older than accountants' copies: what was read so far stands.
    }
    return entry;
}

} // namespace

Path companies_folder(const Path& app_folder) {
    auto folder = app_folder / "companies";
    platform::create_private_folder(folder);
    return folder;
}

std::string slug(std::string_view name) {
    // With "-2-accountant-copy.sqlite", " replaced 2026-12-30 0930 (2)", the name of a file on its way and "-journal"
    // after it, no file's name passes the 255 bytes that a disk allows.
    constexpr std::size_t most_bytes = 160;
    std::string result;
    for (const char c : text::to_lower(name)) {
        if (text::is_ascii_letter(c) || text::is_digit(c)) {
            result += c;
        } else if (!result.empty() && result.back() != '-') {
            result += '-';
        }
    }
    if (result.empty()) {
        // A name with no Latin letter or digit, such as one in Chinese or Cyrillic, keeps its own.
        for (const auto& word : text::words(text::to_lower(name))) {
            const auto kept = text::alphanumerics(word);
            if (!kept.empty()) {
                result += (result.empty() ? "" : "-") + kept;
            }
        }
    }
    while (result.size() > most_bytes) {
        result = text::first_characters(result, text::character_count(result) - 1);
    }
    while (result.ends_with('-')) {
        result.pop_back();
    }
    return result;
}

namespace {

/// One for every spelling and punctuation of a name, in any script: "ACME, ltd" is "Acme Ltd.", but "ไม้" isn't "ไม".
std::string company_key(std::string_view name) {
    std::string kept;
    for (const auto& word : text::words(name)) {
        kept += text::letters_marks_and_digits(word);
    }
    return text::name_key(kept);
}

/// Whether the file holds the books of the company of that name.
bool holds_company(const Path& path, std::string_view name, std::optional<std::string>& held_name) {
    try {
        db::Connection books{path, db::Connection::Access::read_only};
        held_name = books.one<std::string>("SELECT name FROM company_info WHERE id = 1");
        return company_key(*held_name) == company_key(name);
    } catch (const AppError&) {
        return true;
    }
}

/// The file of that ending which holds the books of that id, whatever they were named when it was made: a company
/// renamed since keeps its first name's file. An accountant's copy has the id of the books it was made from, so only
/// files of the same kind, copies or the books themselves, count. Of two, the first by name.
std::optional<CompanyFile> file_holding(const Path& folder, const std::string& books_id, std::string_view ending) {
    const bool copies = ending != file_extension;
    std::vector<Path> found;
    for (const auto& entry : std::filesystem::directory_iterator{folder}) {
        if (entry.is_regular_file() && entry.path().filename().native().ends_with(ending)) {
            found.push_back(entry.path());
        }
    }
    std::ranges::sort(found);
    for (const auto& path : found) {
        try {
            db::Connection books{path, db::Connection::Access::read_only};
            if (find_books_id(books) == books_id &&
                books.one<bool>("SELECT copy_id IS NOT NULL FROM company_info WHERE id = 1") == copies) {
                return CompanyFile{path.filename(),
                                   books.one<std::string>("SELECT name FROM company_info WHERE id = 1")};
            }
        } catch (const AppError&) {
            // Damaged, or older than the books id or accountants' copies: not known by its id.
        }
    }
    return std::nullopt;
}

} // namespace

CompanyFile file_for(const Path& folder, std::string_view name, const std::optional<std::string>& books_id,
                     std::string_view ending) {
    if (books_id) {
        if (auto held = file_holding(folder, *books_id, ending)) {
            return std::move(*held);
        }
    }
    const auto stem = slug(name);
    for (int number = 1;; ++number) {
        auto file = fmt::format("{}{}{}", stem, number == 1 ? "" : fmt::format("-{}", number), ending);
        const auto path = folder / file;
        if (!platform::exists(path)) {
            return {std::move(file), std::nullopt};
        }
        std::optional<std::string> held_name;
        if (platform::is_file(path) && holds_company(path, name, held_name)) {
            return {std::move(file), held_name.value_or(std::string{name})};
        }
    }
}

Path resolve_file(const Path& folder, const std::string& file) {
    constexpr std::string_view forbidden{"/\\:\0", 4};
    require(file.find_first_of(forbidden) == std::string::npos && !file.starts_with('.') &&
                file.ends_with(file_extension),
            "Invalid company file name.");
    auto path = folder / file;
    require(platform::is_file(path), "Company file {} was not found.", file);
    return path;
}

std::vector<CompanyListEntry> list(const Path& folder) {
    std::vector<CompanyListEntry> entries;
    for (const auto& found : std::filesystem::directory_iterator{folder}) {
        const auto& path = found.path();
        if (path.extension() == file_extension && text::is_valid_utf8(path.filename().native())) {
            entries.push_back(describe(path));
        }
    }
    std::ranges::stable_sort(entries, {}, [](const CompanyListEntry& entry) { return text::to_lower(entry.name); });
    return entries;
}

CompanyListEntry create(const Path& folder, std::string_view name, std::uint32_t fiscal_year_start_month,
                        const std::vector<std::string>& module_keys) {
    CompanyListEntry company{.name = text::trim(name)};
    check_fiscal_year_start_month(fiscal_year_start_month);
    require(!slug(company.name).empty(), "Company name must contain letters or numbers.");
    const auto require_new = [&](bool is_new) {
        require(is_new, "{} has already been set up on this computer.", company.name);
    };
    auto chosen = file_for(folder, company.name, std::nullopt);
    require_new(!chosen.replaced_name);
    company.file = std::move(chosen.file);
    const auto path = folder / company.file;

    db::PendingDatabase pending{path};
    {
        auto books = db::open_company_file(pending.path());
        books.execute("INSERT INTO company_info (id, name, fiscal_year_start_month, setup_done) VALUES (1, ?1, ?2, 0)",
                      company.name, fiscal_year_start_month);
        books_id(books);
        modules::set_modules(books, module_keys);
    }
    require_new(pending.commit_if_absent());
    return company;
}

} // namespace quorin::companies
