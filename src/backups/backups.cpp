/*
 * Keeps the choice of backup folder, makes backups and tells when the next is due. make_backup
 * works on a pending file: it copies the books, lists the backup inside the copy, checks it, and
 * only then gives it its name and lists it in the open books. status reads those rows and never
 * looks for the files, so a backup that was moved or deleted still counts.
 */
#include "backups/backups.h"

#include "backups/backup_file.h"
#include "backups/kept_places.h"
#include "base/text.h"
#include "companies/details.h"
#include "companies/files.h"
#include "db/pending_database.h"
#include "platform/target.h"
#include "settings/settings.h"

namespace quorin::backups {
namespace {

constexpr const char* folder_key = "backup_folder";
constexpr int days_between_backups = 7;

const std::string select_backups = "SELECT made_at, file_name, folder, size_bytes FROM backups ";
const std::string insert_backup = "INSERT INTO backups (made_at, file_name, folder, size_bytes) "
                                  "VALUES (:made_at, :file_name, :folder, :size_bytes)";

/// Books restored from a backup were last backed up when it was made, so the backup lists itself.
void list_in_itself(const Path& backup, BackupRecord& record) {
    db::Connection copy{backup, db::Connection::Access::read_write};
    // The row goes in with a size of 0, then takes the measured size until the two agree. `record`
    // is the caller's own, so make_backup lists the same final size in the open books.
    const auto id = copy.insert(insert_backup, db::fields(record));
    // Its size counts its own row, which could take the log onto a page of its own.
    for (auto size = std::filesystem::file_size(backup); std::cmp_not_equal(size, record.size_bytes);
         size = std::filesystem::file_size(backup)) {
        record.size_bytes = static_cast<std::int64_t>(size);
        copy.execute("UPDATE backups SET size_bytes = ?1 WHERE id = ?2", record.size_bytes, id);
    }
}

} // namespace

BackupFolder backup_folder(const platform::Folders& folders) {
    // A chosen folder is returned as it was stored, without a look at whether it still exists.
    if (const auto chosen = settings::get(settings::load(folders.app), folder_key)) {
        return {*chosen, false};
    }
    return {folders.documents.value_or(folders.app) / "Quorin Accounting Backups", true};
}

void set_backup_folder(const platform::Folders& folders, const std::optional<std::string>& folder) {
    const auto chosen = text::trim_optional(folder);
    if (chosen) {
        // A relative folder would mean wherever the program happened to be started.
        require(platform::checked_path(*chosen).is_absolute(),
                "Choose the backup folder by its full path, such as /home/you/Backups: {} isn't one.", *chosen);
        require(platform::is_folder(*chosen), "The folder {} wasn't found.", *chosen);
        platform::checked_folder(*chosen,
                                 {everything_in(folders.app, fmt::format("Quorin Accounting keeps its own books "
                                                                         "in {}, so backups can't be kept "
                                                                         "there. Choose a folder outside it.",
                                                                         folders.app.native()))});
    }
    // Reached only once every check has passed, so a refused folder leaves the earlier choice in
    // force.
    settings::change(folders.app, {{folder_key, chosen}});
}

BackupRecord make_backup(db::Connection& books, const std::string& company_file, const platform::ChosenFile& place) {
    const auto folder = place.inside();
    // Named after the company, with its accents dropped rather than its letters. A name left with no letter or digit
    // gives the file's own name.
    const auto named = companies::slug(text::without_accents(companies::details(books).name));
    // If the slug is empty, a company file acme.db gives names such as "acme 2026-03-14
    // 0930.quorinbackup".
    const auto beginning = (named.empty() ? Path{company_file}.stem().native() : named) + " ";
    const auto path = unused_path(folder, beginning + time_for_file_name(), backup_extension);

    db::PendingDatabase pending{path};
    vacuum_into(books, pending.path());
    // SQLite gives this time in UTC, while the file's name has local time: four hours behind UTC,
    // a backup named 0930 is recorded at 13:30.
    BackupRecord record{.made_at = books.one<std::string>("SELECT datetime('now')"),
                        .file_name = path.filename().native(),
                        .folder = place.path().native(),
                        .size_bytes = 0};
    // Before the check, so that the check also covers the row added here.
    list_in_itself(pending.path(), record);
    check_backup(pending.path());
    // Something may have taken the name since unused_path looked, as the copy can take a while; it
    // is then left alone and the backup fails.
    if (!pending.commit_if_absent()) {
        throw AppError::io(EEXIST);
    }

    try {
        // Last, so that the books never list a backup that didn't get its name. By now the file
        // stands, so a full or failed disk must not be reported as if no backup had been made.
        books.execute(insert_backup, db::fields(record));
        return record;
    } catch (const AppError& error) {
        if (error.text() != disk_full_sentence && error.text() != disk_failed_sentence) {
            throw;
        }
        refuse("The backup was saved as {}, but the disk {}, so it isn't in the list of backups.",
               (place.path() / path.filename()).native(), db::is_full_disk(error) ? "is full" : "failed");
    }
}

BackupFolderInfo status(db::Connection& books, const BackupFolder& folder) {
    // With no backups, max gives null and so does the whole expression, leaving `days_since`
    // empty; books are then due as soon as they hold a journal entry. The cast drops part days:
    // 6.9 days count as 6 and aren't due, 7.0 are.
    const auto days_since = books.one<std::optional<std::int64_t>>(
        "SELECT CAST(julianday('now') - julianday(max(made_at)) AS INTEGER) FROM backups");
    return {
        .folder = folder.path,
        .default_folder = folder.is_default,
        .recent = books.all<BackupRecord>(select_backups + "ORDER BY made_at DESC, id DESC LIMIT 10"),
        .days_since = days_since,
        .due = days_since ? *days_since >= days_between_backups : books.exists("SELECT 1 FROM journal_entries"),
    };
}

} // namespace quorin::backups
