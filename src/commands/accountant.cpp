/*
 * Lets the commands send a company's books to an accountant as a package, open such a package as a
 * company of its own, and carry changes back. Work on the open books runs under the company lock
 * through `with_books`. Reading a package goes through temporary incoming books instead, and
 * inspecting and opening share that path, so the digest shown by the first can be checked by the
 * second. The table at the end ties each command name to its function.
 */
#include "accountant/bring_in.h"
#include "accountant/copy_changes.h"
#include "accountant/incoming_package.h"
#include "accountant/package.h"
#include "accountant/profile.h"
#include "commands/areas.h"
#include "commands/chosen_target.h"
#include "commands/open_company.h"
#include "companies/files.h"
#include "platform/clock.h"

namespace quorin::commands {
namespace {

constexpr std::string_view opening_suffix = ".opening-copy.tmp";

// The target is settled before `with_books`, whose lock is not re-entrant: the work inside must
// not call back into `state` for the books.
void make_package(AppState& state, const std::string& path) {
    const auto target = chosen_target(state, path);
    state.with_books(
        [&](db::Connection& books) { accountant::make_package(books, target.inside(), platform::today()); });
}

// Takes the company files lock itself and lets go on return, so a caller must hold neither that
// lock nor the open company's.
auto read_package(AppState& state, const backups::IncomingBooks& incoming, const std::string& path) {
    accountant::extract_copy(incoming, platform::checked_path(path));
    // It looks into the copy that this one would replace.
    const auto files = state.lock_company_files();
    return accountant::inspect_copy(incoming);
}

auto inspect_package(AppState& state, const std::string& path) {
    return with_incoming_books(state, opening_suffix, [&](const backups::IncomingBooks& incoming) {
        return read_package(state, incoming, path);
    });
}

/// `digest` is the inspection's: the package is read again, and opened only if it holds the books that were shown.
auto open_package(AppState& state, const std::string& path, const std::string& digest) {
    return with_incoming_books(state, opening_suffix, [&](backups::IncomingBooks& incoming) {
        const auto package = read_package(state, incoming, path);
        // Checked before the copy gets a new id and is installed, so a mismatch stops with neither
        // done.
        require(package.digest == digest,
                "That package has changed since it was read, so nothing was opened. Choose it again.");
        accountant::renew_copy_id(incoming);
        install_company(state, incoming, package.file);
        return companies::CompanyListEntry{.file = package.file,
                                           .name = package.name,
                                           .accountant_copy = true,
                                           .last_entry_date = package.last_entry_date};
    });
}

// The profile lives in the app folder, not in the books, so it can be read with no company open.
auto read_accountant_profile(AppState& state) {
    return accountant::read_profile(state.folders.app);
}

void set_accountant_profile(AppState& state, const accountant::Sender& profile) {
    accountant::set_profile(state.folders.app, profile);
}

auto export_changes(AppState& state, const std::string& path) {
    const auto target = chosen_target(state, path);
    const auto profile = read_accountant_profile(state);
    return state.with_books(
        [&](db::Connection& books) { return accountant::export_changes(books, target.inside(), profile); });
}

} // namespace

void add_accountant_commands(Table& table) {
    // The names in braces follow the order of the function's parameters after `state`.
    table.add("make_accountant_package", {"path"}, on_state(make_package));
    table.add("inspect_accountant_package", {"path"}, on_state(inspect_package));
    table.add("open_accountant_package", {"path", "digest"}, on_state(open_package));
    table.add("accountant_profile", {}, on_state(read_accountant_profile));
    table.add("set_accountant_profile", {"profile"}, on_state(set_accountant_profile));
    table.add("accountant_changes", {}, on_books(accountant::changes));
    table.add("export_accountant_changes", {"path"}, on_state(export_changes));
    table.add("preview_accountant_changes", {"path", "renumbered"}, on_books(accountant::preview_changes));
    table.add("apply_accountant_changes", {"path", "digest", "renumbered"}, on_books(accountant::apply_changes));
    table.add("accountant_import_history", {}, on_books(accountant::import_history));
}

} // namespace quorin::commands
