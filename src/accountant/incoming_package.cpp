#include "accountant/incoming_package.h"

#include "accountant/package.h"
#include "backups/arriving_books.h"
#include "companies/books_id.h"
#include "companies/copy_mode.h"
#include "companies/files.h"
#include "db/company_file.h"
#include "formats/zip_reader.h"

#include <algorithm>

namespace quorin::accountant {
namespace {

using Access = db::Connection::Access;

/// No package that we write holds more.
constexpr std::uint64_t largest_copy = std::uint64_t{4} << 30;

/// Deflate packs no books of ours into less than a seventeenth, even 100,000 entries that all have the same long memo,
/// and new books, whose pages are all but empty, into less than a thirty-fourth of their 430 KiB; it packs zeros into
/// a thousandth, and one page repeated into a 670th. What a package's copy may unpack to leaves room for four times
/// the tightest that books have been seen to pack, beyond the size of new books ten times over.
constexpr std::uint64_t tightest_packing = 64;
constexpr std::uint64_t packing_allowance = std::uint64_t{4} << 20;

constexpr std::string_view foreign_package =
    "That file isn't a package of books from Quorin Accounting. Ask your client to send it again.";

[[noreturn]] void refuse_as_foreign() {
    refuse("{}", foreign_package);
}

std::optional<std::string> copy_made_at(const Path& path) {
    try {
        return db::Connection{path, Access::read_write}.find<std::string>(
            "SELECT copy_made_at FROM company_info WHERE id = 1 AND copy_id IS NOT NULL AND copy_made_at IS NOT NULL");
    } catch (const AppError&) {
        // Books older than accountants' copies have no such columns.
        return std::nullopt;
    }
}

companies::CompanyFile copy_file(const backups::IncomingBooks& incoming, std::string_view company) {
    require(!companies::slug(company).empty(), "The company name in that package can't be used.");
    db::Connection books{incoming.path(), Access::read_only};
    return companies::file_for(incoming.folder(), company, companies::find_books_id(books),
                               fmt::format("-accountant-copy{}", companies::file_extension));
}

std::int64_t unsent_entries(const Path& earlier_copy) {
    auto books = db::open_company_file(earlier_copy);
    const auto status = companies::copy_status(books);
    return status ? status->unsent_entries : 0;
}

} // namespace

void extract_copy(const backups::IncomingBooks& incoming, const Path& package) {
    platform::require_readable(package);

    try {
        auto archive = formats::ZipReader::open_file(package);
        const auto members = archive.members();
        const auto is_copy = [](const auto& member) { return member.name.ends_with(copy_extension); };
        const auto copy = std::ranges::find_if(members, is_copy);
        // A package that we write holds one copy; of two, neither can be told to be the one meant.
        if (copy == members.end() || std::ranges::count_if(members, is_copy) > 1) {
            refuse_as_foreign();
        }
        // A copy that would unpack without end is refused before it fills the disk: at once when it says it is packed
        // tighter than books can be, as soon as the packed bytes read of it say so, else at its first page that no
        // books hold. Every package's copy is written by VACUUM, so a copy whose first pages don't name our books'
        // tables is refused there, whatever its size.
        if (copy->size > packing_allowance + tightest_packing * copy->packed_size) {
            refuse_as_foreign();
        }
        archive.limit_tightness(tightest_packing, packing_allowance);
        backups::ArrivingBooks arriving{incoming, copy->size, foreign_package, {}, backups::Written::by_vacuum};
        archive.stream(*copy, largest_copy, [&](std::string_view block) { arriving.append(block); });
        arriving.finish();
    } catch (const AppError& error) {
        // Only the system's errors have a number, and a full disk here is no fault of the package.
        if (error.code() != 0) {
            throw;
        }
        refuse_as_foreign();
    }
}

PackageInfo inspect_copy(const backups::IncomingBooks& incoming) {
    auto digest = incoming.digest();
    const auto [name, last_entry_date] = incoming.check(foreign_package);
    const auto made_at =
        required(copy_made_at(incoming.path()), "That file is a backup, not a package for an accountant. "
                                                "Ask your client to use \"Send to my accountant\".");
    auto [file, replaced_name] = copy_file(incoming, name);
    const bool replaces = replaced_name.has_value();
    const auto unsent = replaces ? unsent_entries(incoming.folder() / file) : 0;
    return {name,     made_at, last_entry_date,          std::move(file),
            replaces, unsent,  std::move(replaced_name), std::move(digest)};
}

void renew_copy_id(const backups::IncomingBooks& incoming) {
    db::Connection{incoming.path(), Access::read_write}.execute(
        "UPDATE company_info SET copy_id = lower(hex(randomblob(16))) WHERE id = 1");
}

} // namespace quorin::accountant
