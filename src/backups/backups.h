// Backing up the open company. The folder is one choice for the whole computer; the log is each company's own.
#pragma once

#include "db/connection.h"
#include "platform/folders.h"
#include "platform/target.h"

namespace quorin::backups {

inline constexpr std::string_view backup_extension = ".quorinbackup";

struct BackupFolder {
    Path path;
    bool is_default;
};

struct BackupRecord {
    std::string made_at;
    std::string file_name;
    std::string folder;
    std::int64_t size_bytes;
};
QUORIN_RECORD(BackupRecord, made_at, file_name, folder, size_bytes)

struct BackupFolderInfo {
    std::string folder;
    bool default_folder;
    std::vector<BackupRecord> recent; ///< Newest first.
    std::optional<std::int64_t> days_since;
    bool due;
};
QUORIN_RECORD(BackupFolderInfo, folder, default_folder, recent, days_since, due)

BackupFolder backup_folder(const platform::Folders& folders);
/// Nothing, or a blank, goes back to the default.
void set_backup_folder(const platform::Folders& folders, const std::optional<std::string>& folder);

/// The backup gets its name only once it has passed its check. No backup is ever replaced or pruned. It lists itself
/// among the backups it holds, so books restored from it know when they were last backed up.
BackupRecord make_backup(db::Connection& books, const std::string& company_file, const platform::ChosenFile& folder);

BackupFolderInfo status(db::Connection& books, const BackupFolder& folder);

} // namespace quorin::backups
