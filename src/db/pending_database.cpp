#include "db/pending_database.h"

#include "base/error.h"

namespace quorin::db {

void remove_side_files(const Path& database) {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        platform::remove_quietly(database.native() + suffix);
    }
}

PendingDatabase::PendingDatabase(const Path& target, std::string_view suffix)
    : target_(target), file_(target, suffix) {}

PendingDatabase::~PendingDatabase() {
    remove_side_files(path());
}

bool PendingDatabase::commit_if_absent() {
    // Closing folds the log into the file and says nothing when that fails, as on a full disk; the log then stays.
    require(!platform::exists(path().native() + "-wal"),
            "The file couldn't be written. Check that the disk isn't full.");
    if (platform::exists(target_)) {
        return false;
    }
    remove_side_files(target_);
    return file_.commit_if_absent();
}

} // namespace quorin::db
