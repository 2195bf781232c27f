/*
 * Copies books into one SQLite file, and judges such files either by their header bytes or by
 * opening them. The header functions need no file: declared_size relies on page_size_of to prove
 * that all 100 bytes are there before it reads a field. check_backup and is_intact open the
 * database, the first throwing a sentence for the user, the second answering only yes or no.
 */
#include "backups/backup_file.h"

#include "base/text.h"
#include "db/company_file.h"

#include <fmt/chrono.h>

#include <ctime>

namespace quorin::backups {

using Access = db::Connection::Access;

void vacuum_into(db::Connection& books, const Path& path) {
    require(text::is_valid_utf8(path.native()), "The backup folder's name can't be used.");
    books.execute("VACUUM INTO ?1", std::filesystem::absolute(path).native());
    db::Connection{path, Access::read_write}.execute("PRAGMA journal_mode = DELETE");
}

// The caller must make sure that four bytes stand at `at`, since nothing here checks it. Bytes 00
// 00 10 00 give 4096; the cast keeps a byte above 0x7f from turning negative.
std::uint64_t header_field(std::string_view header, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t index = at; index < at + 4; ++index) {
        value = value << 8 | static_cast<unsigned char>(header[index]);
    }
    return value;
}

std::optional<std::uint64_t> page_size_of(std::string_view header) {
    constexpr std::string_view magic{"SQLite format 3\0", 16};
    if (header.size() < header_size || !header.starts_with(magic)) {
        return std::nullopt;
    }
    // A page of 65,536 bytes is written as 1.
    const auto written = header_field(header, 14) & 0xffff; // the two bytes at 16
    const auto page_size = written == 1 ? 65536 : written;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992, so 1000 is refused.
    if (page_size < 512 || page_size > 65536 || (page_size & (page_size - 1)) != 0) {
        return std::nullopt;
    }
    return page_size;
}

std::optional<std::uint64_t> declared_size(std::string_view header) {
    const auto page_size = page_size_of(header);
    // The count of pages holds only where the file was last changed by a SQLite that keeps it.
    if (!page_size || header_field(header, 24) != header_field(header, 92) || header_field(header, 28) == 0) {
        return std::nullopt;
    }
    // Pages of 4,096 bytes and a count of 124 give 507,904.
    return *page_size * header_field(header, 28);
}

std::string check_backup(const Path& path) {
    try {
        db::Connection backup{path, Access::read_write};
        if (backup.one<std::string>("PRAGMA quick_check") != "ok") {
            throw damaged_backup_error();
        }
        require(backup.one<std::int64_t>("PRAGMA user_version") <= std::ssize(db::migrations()),
                "This backup was made by a newer version of Quorin Accounting. Update the program, then restore it.");
        return backup.one<std::string>("SELECT name FROM company_info WHERE id = 1 AND typeof(name) = 'text'");
    } catch (const AppError& error) {
        // SQLite's own errors become the sentence about damage; others, such as the one about a
        // newer version, keep their words.
        throw error.kind() == AppError::Kind::Db ? damaged_backup_error() : error;
    }
}

bool is_intact(const Path& path) {
    try {
        // Read-only, or closing would fold the log into a damaged file.
        return db::Connection{path, Access::read_only}.one<std::string>("PRAGMA integrity_check(1)") == "ok";
    } catch (const AppError&) {
        return false;
    }
}

AppError damaged_backup_error() {
    return AppError::message(std::string{damaged_backup_sentence});
}

std::string time_for_file_name() {
    return fmt::format("{:%Y-%m-%d %H%M}", fmt::localtime(std::time(nullptr)));
}

// The name is free only at the moment of asking, so a caller that mustn't overwrite has to check
// again as it puts the file there, as make_backup does.
Path unused_path(const Path& folder, const std::string& stem, std::string_view extension) {
    auto path = folder / fmt::format("{}{}", stem, extension);
    for (int counter = 2; platform::exists(path); ++counter) {
        path = folder / fmt::format("{} ({}){}", stem, counter, extension);
    }
    return path;
}

} // namespace quorin::backups
