#include "backups/backups.h"

#include "backups/kept_places.h"
#include "backups/restore.h"
#include "commands/areas.h"
#include "commands/open_company.h"
#include "companies/files.h"

namespace quorin::commands {
namespace {

auto back_up_company(AppState& state) {
    const auto folder = backups::open_backup_folder(state.folders, backups::backup_folder(state.folders));
    // The name and the books come from one holding of the lock, so they are of the same company.
    return state.with_open_company(
        [&](OpenCompany& company) { return backups::make_backup(company.conn, company.file, folder); });
}

auto get_backup_status(AppState& state) {
    const auto folder = backups::backup_folder(state.folders);
    return state.with_books([&](db::Connection& books) { return backups::status(books, folder); });
}

/// Read with no company open too: the chooser's restore starts there.
std::string get_backup_folder(AppState& state) {
    return backups::backup_folder(state.folders).path.native();
}

auto set_backup_folder(AppState& state, const std::optional<std::string>& folder) {
    backups::set_backup_folder(state.folders, folder);
    return get_backup_status(state);
}

auto read_backup(AppState& state, const backups::IncomingBooks& incoming, const std::string& path) {
    // What was chosen may be one of the company files.
    const auto files = state.lock_company_files();
    return backups::read_backup(incoming, platform::checked_path(path));
}

auto inspect_backup(AppState& state, const std::string& path) {
    return with_incoming_books(state, backups::restoring_suffix, [&](const backups::IncomingBooks& incoming) {
        return read_backup(state, incoming, path);
    });
}

/// `digest` is the inspection's: the file is read again, and restored only if it holds the books that were shown.
auto restore_backup(AppState& state, const std::string& path, const std::string& digest) {
    return with_incoming_books(state, backups::restoring_suffix, [&](backups::IncomingBooks& incoming) {
        const auto backup = read_backup(state, incoming, path);
        require(backup.digest == digest,
                "That backup has changed since it was read, so nothing was restored. Choose it again.");
        install_company(state, incoming, backup.file);
        return companies::CompanyListEntry{
            .file = backup.file, .name = backup.name, .last_entry_date = backup.last_entry_date};
    });
}

} // namespace

void add_backup_commands(Table& table) {
    table.add("back_up_company", {}, on_state(back_up_company));
    table.add("get_backup_status", {}, on_state(get_backup_status));
    table.add("get_backup_folder", {}, on_state(get_backup_folder));
    table.add("set_backup_folder", {"folder"}, on_state(set_backup_folder));
    table.add("inspect_backup", {"path"}, on_state(inspect_backup));
    table.add("restore_backup", {"path", "digest"}, on_state(restore_backup));
}

} // namespace quorin::commands
