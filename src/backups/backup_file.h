// A backup is the whole of a company's books as one SQLite file, with no write-ahead log beside it.
#pragma once

#include "db/connection.h"

namespace quorin::backups {

/// Copies everything committed into `path`, which must be absent or empty.
void vacuum_into(db::Connection& books, const Path& path);

/// Refuses a file that isn't sound books of a version that we can open. Returns the company's name.
std::string check_backup(const Path& path);

/// The first bytes of a database file, which say how large the whole of it is.
inline constexpr std::size_t header_size = 100;

/// The big-endian number of four bytes at `at` in a database file's header.
std::uint64_t header_field(std::string_view header, std::size_t at);
/// The size of each page, or nothing when the header isn't one that SQLite wrote.
std::optional<std::uint64_t> page_size_of(std::string_view header);

/// The size that a database file's header gives for the whole file, or nothing when the header isn't one that SQLite
/// wrote: the SQLite that writes our books always keeps it true, so books whose size differs aren't ours, and are
/// refused before more of them is written out than they can hold.
std::optional<std::uint64_t> declared_size(std::string_view header);

/// Whether every page and index of a database can be read and agrees with the others. Slower than `check_backup`.
bool is_intact(const Path& path);

inline constexpr std::string_view damaged_backup_sentence =
    "That file isn't a Quorin Accounting backup, or it's damaged.";
AppError damaged_backup_error();

/// The local time as it stands in the names of backups: "2026-03-14 0930".
std::string time_for_file_name();

/// A path in the folder that nothing stands at: the stem and the extension, with " (2)", " (3)" and so on between
/// them when that is taken, as by a copy made in the same minute.
Path unused_path(const Path& folder, const std::string& stem, std::string_view extension);

} // namespace quorin::backups
