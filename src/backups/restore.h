// Reading a backup that the user has chosen. The name stored in it, not its file name, decides which company it is.
#pragma once

#include "backups/incoming_books.h"
#include "base/record.h"

namespace quorin::backups {

struct BackupInspection {
    std::string name;
    std::string file;
    bool replaces;
    std::optional<Date> last_entry_date;
};
QUORIN_RECORD(BackupInspection, name, file, replaces, last_entry_date)

/// Copies the chosen file into `incoming`, and says what restoring it would do. The file itself is never changed.
BackupInspection read_backup(const IncomingBooks& incoming, const Path& chosen);

} // namespace quorin::backups
