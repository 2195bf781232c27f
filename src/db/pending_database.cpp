/*
 * Builds a database under a pending name and puts it in place only once its log is folded in, and
 * sweeps up what crashed runs left. Both commits keep one order: check that the file is whole,
 * remove the target's side files, then hand over to the pending file.
 */
#include "db/pending_database.h"

#include "base/error.h"

namespace quorin::db {

void remove_side_files(const Path& database) {
    for (const char* suffix : side_file_suffixes) {
        platform::remove_quietly(database.native() + suffix);
    }
}

void remove_abandoned(const Path& folder, std::string_view beginning) {
    std::error_code ignored;
    // A folder that can't be opened gives an empty loop, not an error.
    for (const auto& entry : std::filesystem::directory_iterator{folder, ignored}) {
        if (entry.path().filename().native().starts_with(beginning) && platform::PendingFile::is_pending(entry)) {
            // The side files go first: after a crash in between, the database is still there for
            // the next sweep to find them by.
            remove_side_files(entry.path());
            platform::remove_quietly(entry.path());
        }
    }
}

void remove_marked(const Path& folder, std::string_view mark) {
    const auto is_file_itself = [](const Path& path) {
        std::error_code ignored;
        // symlink_status looks at the link itself, where status would follow it.
        return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ignored));
    };
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator{folder, ignored}) {
        if (platform::PendingFile::is_marked(entry.path(), mark) && is_file_itself(entry.path())) {
            for (const char* suffix : side_file_suffixes) {
                if (const Path side = entry.path().native() + suffix; is_file_itself(side)) {
                    platform::remove_quietly(side);
                }
            }
            platform::remove_quietly(entry.path());
        }
    }
}

PendingDatabase::PendingDatabase(const Path& target, std::string_view suffix)
    : target_(target), file_(target, suffix) {}

PendingDatabase::~PendingDatabase() {
    remove_side_files(path());
}

void PendingDatabase::require_whole() const {
    // Closing folds the log into the file and says nothing when that fails, as on a full disk; the log then stays.
    require(!platform::exists(path().native() + "-wal"),
            "The file couldn't be written. Check that the disk isn't full.");
}

void PendingDatabase::commit_as(const Path& target) {
    require_whole();
    remove_side_files(target);
    file_.commit_as(target);
}

bool PendingDatabase::commit_if_absent() {
    require_whole();
    // Checked before the side files go, since a target that exists may still need its log.
    if (platform::exists(target_)) {
        return false;
    }
    remove_side_files(target_);
    return file_.commit_if_absent();
}

} // namespace quorin::db
