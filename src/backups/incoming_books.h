// Books from elsewhere on their way to becoming a company file. Until the last step they are a temporary file of
// their own in the companies folder, which goes away with this object.
#pragma once

#include "backups/backup_file.h"
#include "backups/foreign_books.h"
#include "db/pending_database.h"
#include "platform/folders.h"

#include <functional>

namespace quorin::backups {

/// What books restored from a backup are called in the companies folder while they are on their way in.
inline constexpr std::string_view restoring_suffix = ".restoring.tmp";

/// Fill `path()`, `check` it, then `migrate` and `move_into_place`.
class IncomingBooks {
public:
    explicit IncomingBooks(Path companies_folder, std::string_view suffix = restoring_suffix);

    const Path& folder() const { return folder_; }
    const Path& path() const { return pending_.path(); }
    void append(std::string_view bytes) const { pending_.append(bytes); }

    /// Of the bytes that came in, the log or journal beside them included, before anything is made of them: what a
    /// second reading of the same file must give again to be taken for the one that was shown.
    std::string digest() const;
    /// Refuses as `read_foreign_books` does, in the sentence for a backup unless given another. Books of an earlier
    /// version are brought up to date, and refused in that sentence too when that fails.
    BooksFacts check(std::string_view refusal = damaged_backup_sentence) const;
    /// Brings the schema up to date, and proves that the result opens as a company.
    void migrate() const;
    /// Sets aside the company file of that name, if there is one, and takes its place. `close` must end every
    /// connection to it; it is called once the books are safe elsewhere, so a failure before leaves them open.
    void move_into_place(const std::string& file, const std::function<void()>& close);

private:
    Path folder_;
    db::PendingDatabase pending_;
    /// Books from before every company had its id: once in place of the same company's file, they take its id.
    mutable bool arrived_without_id_ = false;
};

/// Runs `work` on incoming books, and refuses in words that name the companies folder when it has no room for them.
template <class Work>
decltype(auto) with_room_in(const Path& companies_folder, Work&& work) {
    try {
        return work();
    } catch (const AppError& error) {
        if (!db::is_full_disk(error)) {
            throw;
        }
        refuse(
            "There isn't room for these books in {}, so nothing was changed. Make room on that disk, then try again.",
            companies_folder.native());
    }
}

/// For start-up, when nothing is on its way in: removes what a crash left half made among the company files, and in
/// the folders of the user's that the program was writing in.
void remove_unfinished_books(const platform::Folders& folders);

} // namespace quorin::backups
