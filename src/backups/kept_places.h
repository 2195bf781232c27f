// What no file that the user chose may replace: the program's own folder, and the backups it has made.
#pragma once

#include "backups/backups.h"
#include "platform/target.h"

namespace quorin::backups {

/// The folder, every folder below it and every file in them, by what they are on the disk: a mount of the companies
/// folder elsewhere is the companies folder, and a hard link to a company file is the company file.
platform::KeptPlaces everything_in(const Path& folder, std::string refusal);

/// The app folder, with the companies, the copies set aside, the settings and the lock, and every file in it by what
/// it is on the disk; then the backups in the backup folder.
std::vector<platform::KeptPlaces> kept_places(const platform::Folders& folders);

/// Where the files that the program begins in folders of the user's are noted until they are in place or removed.
Path unfinished_notes(const platform::Folders& folders);

/// A file that the user chose to write, checked against the kept places.
platform::ChosenFile chosen_target(const platform::Folders& folders, std::string_view path);

/// The backup folder in use, created when missing, and held open once it is known to be apart from the books.
platform::ChosenFile open_backup_folder(const platform::Folders& folders, const BackupFolder& folder);

} // namespace quorin::backups
