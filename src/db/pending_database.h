// A database built beside its final name, and moved there only when whole.
#pragma once

#include "platform/files.h"

#include <array>

namespace quorin::db {

/// What SQLite adds to a database's name for the files that it keeps beside it.
inline constexpr std::array side_file_suffixes{"-wal", "-shm", "-journal"};

/// A write-ahead log left beside a database would be replayed into the next file to take its name.
void remove_side_files(const Path& database);

/// Removes the pending files that a crash left in the folder, of those whose names begin so. None may be in use.
void remove_abandoned(const Path& folder, std::string_view beginning = "");

/// Removes the pending files that a crash left in the folder of those that carry the mark, whatever their names, and
/// their side files. The folder may be the user's own, so only regular files go: a link of such a name is left, and
/// so is wherever it leads. None may be in use.
void remove_marked(const Path& folder, std::string_view mark);

/// Every connection to `path()`, and to the target, must be closed before a commit.
class PendingDatabase {
public:
    explicit PendingDatabase(const Path& target, std::string_view suffix = ".partial");
    ~PendingDatabase();

    const Path& path() const { return file_.path(); }
    /// For a database that arrives as bytes.
    void append(std::string_view bytes) const { file_.append(bytes); }
    /// False when the target exists; it is then left alone.
    bool commit_if_absent();
    /// Replaces whatever has that name, in the same folder.
    void commit_as(const Path& target);
    /// Refuses when the last connection couldn't write everything into the file. Each commit checks this.
    void require_whole() const;

private:
    Path target_;
    platform::PendingFile file_;
};

} // namespace quorin::db
