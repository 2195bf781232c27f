#include "backups/restore.h"

#include "backups/backup_file.h"
#include "companies/files.h"

namespace quorin::backups {
namespace {

void copy_to_temp(const IncomingBooks& incoming, const Path& chosen) {
    std::error_code ignored;
    const auto real = std::filesystem::canonical(chosen, ignored);
    if (std::filesystem::equivalent(real.parent_path(), incoming.folder(), ignored) && is_intact(real)) {
        // It may be the open company, whose locks would be lost if anything but SQLite opened it.
        db::Connection books{real, db::Connection::Access::read_only};
        vacuum_into(books, incoming.path());
        return;
    }

    try {
        platform::copy_contents(chosen, incoming.path());
        // A company file that wasn't closed has its latest entries in its log, or the undoing of half a write in its
        // journal.
        for (const char* suffix : {"-wal", "-journal"}) {
            if (platform::exists(real.native() + suffix)) {
                platform::copy_contents(real.native() + suffix, incoming.path().native() + suffix);
            }
        }
    } catch (const AppError& error) {
        if (db::is_full_disk(error)) {
            throw;
        }
        refuse("Couldn't read {}: {}", chosen.native(), error.text());
    }
}

} // namespace

BackupInspection read_backup(const IncomingBooks& incoming, const Path& chosen) {
    copy_to_temp(incoming, chosen);
    const auto [name, last_entry_date] = incoming.check();
    auto file = companies::slug(name);
    require(!file.empty(), "That backup's company name can't be used.");
    file += companies::file_extension;
    return {name, file, platform::exists(incoming.folder() / file), last_entry_date};
}

} // namespace quorin::backups
