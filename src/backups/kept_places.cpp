/*
 * Gathers lists of folders and files on the disk, each list with the sentence that refuses a
 * target found in it, and hands them to the platform's target checks. A chosen file is held
 * against the app folder and the backups, while the backup folder is held against the app folder
 * or just the companies in it. The lists are gathered anew on each call, so they show the disk as
 * it is at that moment.
 */
#include "backups/kept_places.h"

#include "companies/files.h"

namespace quorin::backups {
namespace {

namespace fs = std::filesystem;

std::string own_books_sentence(const Path& app_folder) {
    return fmt::format("Quorin Accounting keeps its own books in {}, so nothing is saved there. Choose another place "
                       "for the file.",
                       app_folder.native());
}

} // namespace

// The folder itself is listed before the walk starts, so a missing or unreadable one still gives a
// list of one.
platform::KeptPlaces everything_in(const Path& folder, std::string refusal) {
    platform::KeptPlaces own{.folders = {folder}, .files = {}, .refusal = std::move(refusal)};
    std::error_code error;
    for (fs::recursive_directory_iterator entry{folder, fs::directory_options::skip_permission_denied, error}, end;
         !error && entry != end; entry.increment(error)) {
        // This follows links, while the walk doesn't go into linked folders: a link to a folder
        // adds that folder, but not what lies in it.
        if (entry->is_directory(error)) {
            own.folders.push_back(entry->path());
        } else if (entry->is_regular_file(error)) {
            own.files.push_back(entry->path());
        }
    }
    return own;
}

namespace {

/// Any backup in the folder, of this company or of another. A backup is never replaced.
platform::KeptPlaces backups_in(const BackupFolder& folder) {
    // No folder is listed, only files, so a new name beside the backups isn't refused by this
    // list.
    platform::KeptPlaces backups{
        .folders = {},
        .files = {},
        .refusal = fmt::format("That file is one of the backups in {}, and a backup is never replaced. Choose "
                               "another name for the file.",
                               folder.path.native())};
    std::error_code error;
    for (fs::directory_iterator entry{folder.path, error}, end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == backup_extension && entry->is_regular_file(error)) {
            backups.files.push_back(entry->path());
        }
    }
    return backups;
}

} // namespace

std::vector<platform::KeptPlaces> kept_places(const platform::Folders& folders) {
    std::vector kept{everything_in(folders.app, own_books_sentence(folders.app))};
    try {
        // Looking up the backup folder may throw, so the app folder is put in the list before it
        // and stays there.
        kept.push_back(backups_in(backup_folder(folders)));
    } catch (const AppError&) {
        // Settings that can't be read name no backup folder; saving them again says what is wrong.
    }
    return kept;
}

Path unfinished_notes(const platform::Folders& folders) {
    // The checks below and the clean-up at start-up both take the path from here, so what a crash
    // leaves noted is looked for where it was written.
    return folders.app / "unfinished";
}

platform::ChosenFile chosen_target(const platform::Folders& folders, std::string_view path) {
    return platform::checked_target(path, kept_places(folders), unfinished_notes(folders));
}

platform::ChosenFile open_backup_folder(const platform::Folders& folders, const BackupFolder& folder) {
    require(folder.path.is_absolute(), "The backup folder {} isn't a full path. Choose the folder again in Settings.",
            folder.path.native());
    // Comes after the check for a full path, as a relative one would be created wherever the
    // program happens to be running.
    platform::create_private_folder(folder.path);
    // The default lies in the app folder when there is no Documents folder, but never among the books.
    const auto refused = folder.is_default ? companies::companies_folder(folders.app) : folders.app;
    return platform::checked_folder(
        folder.path,
        {everything_in(refused, fmt::format("Quorin Accounting keeps its own books in {}, so backups "
                                            "aren't saved there. Choose another backup folder in "
                                            "Settings.",
                                            refused.native()))},
        unfinished_notes(folders));
}

} // namespace quorin::backups
