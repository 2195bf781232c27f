// Reading a backup that the user has chosen. The books in it, not its file name, decide which company it is.
#pragma once

#include "backups/incoming_books.h"
#include "base/record.h"

namespace quorin::backups {

struct BackupInspection {
    std::string name;
    std::string file;
    bool replaces;
    std::optional<Date> last_entry_date;
    /// The name in the books that restoring replaces, which may have been changed since the backup was made.
    std::optional<std::string> replaced_name;
    /// Of the backup as it was read, so that a restore takes the very books that were shown.
    std::string digest;
};
QUORIN_RECORD(BackupInspection, name, file, replaces, last_entry_date, replaced_name, digest)

/// Copies the chosen file into `incoming`, and says what restoring it would do. The file itself is never changed.
BackupInspection read_backup(const IncomingBooks& incoming, const Path& chosen);

} // namespace quorin::backups
