#include "backups/restore.h"

#include "backups/arriving_books.h"
#include "backups/backup_file.h"
#include "companies/books_id.h"
#include "companies/copy_mode.h"
#include "companies/files.h"
#include "platform/target.h"

namespace quorin::backups {
namespace {

/// The company file that the chosen file is, by what it is on the disk, however it was reached: a link, a hard link or
/// a second mount of the folder. Its log is beside it there, and nowhere else.
std::optional<Path> company_file_at(const Path& folder, const Path& chosen) {
    const auto chosen_identity = platform::identity_of(chosen);
    std::error_code error;
    for (std::filesystem::directory_iterator entry{folder, error}, end; chosen_identity && !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == companies::file_extension &&
            platform::identity_of(entry->path()) == chosen_identity) {
            return entry->path();
        }
    }
    return std::nullopt;
}

void copy_to_temp(const IncomingBooks& incoming, const Path& chosen) {
    std::error_code ignored;
    const auto company = company_file_at(incoming.folder(), chosen);
    const auto real = company.value_or(std::filesystem::canonical(chosen, ignored));
    if (company && is_intact(real)) {
        // It may be the open company, whose locks would be lost if anything but SQLite opened it.
        db::Connection books{real, db::Connection::Access::read_only};
        vacuum_into(books, incoming.path());
        return;
    }

    // A file holds what its header says and no more, unless a write was cut short in it; a longer one, or one of
    // holes, would be written out in full before it was refused. It is no larger than the disk shows it, so where its
    // schema lies, which in a company file copied by hand may be any page, is left to the checks once it is in.
    std::optional<std::uint64_t> size;
    if (!platform::exists(real.native() + "-journal")) {
        size = std::filesystem::file_size(chosen, ignored);
    }
    ArrivingBooks arriving{incoming, size, damaged_backup_sentence,
                           [&](std::uint64_t offset) { return platform::holds_data_at(chosen, offset); }};
    // The system's sentences name the file, or say that the disk that takes the copy is full.
    platform::read_in_blocks(chosen, [&](std::string_view block) { arriving.append(block); });
    arriving.finish();
    // A company file that wasn't closed has its latest entries in its log, or the undoing of half a write in its
    // journal. SQLite writes each of them from start to end, so one with a hole in it is no log of books.
    for (const char* suffix : {"-wal", "-journal"}) {
        const auto side_file = real.native() + suffix;
        if (platform::exists(side_file)) {
            if (platform::has_holes(side_file)) {
                throw damaged_backup_error();
            }
            platform::copy_contents(side_file, incoming.path().native() + suffix);
        }
    }
}

} // namespace

BackupInspection read_backup(const IncomingBooks& incoming, const Path& chosen) {
    copy_to_temp(incoming, chosen);
    auto digest = incoming.digest();
    const auto [name, last_entry_date] = incoming.check();
    // Books restored from an accountant's copy would stay one, and take only what an accountant may add. They are
    // known by what they hold, whatever the file is called: the package's copy and the copy opened from it alike.
    db::Connection books{incoming.path(), db::Connection::Access::read_only};
    require(!companies::copy_state(books),
            "That file is an accountant's copy of the books, not a backup. Choose a backup that was made with \"Back "
            "up now\" or on a schedule.");
    require(!companies::slug(name).empty(), "That backup's company name can't be used.");
    auto target = companies::file_for(incoming.folder(), name, companies::find_books_id(books));
    const bool replaces = target.replaced_name.has_value();
    return {
        name, std::move(target.file), replaces, last_entry_date, std::move(target.replaced_name), std::move(digest)};
}

} // namespace quorin::backups
