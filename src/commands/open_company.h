// Makes a company file the open company.
#pragma once

#include "backups/incoming_books.h"
#include "commands/app_state.h"
#include "companies/files.h"
#include "companies/summary.h"

namespace quorin::commands {

/// The company that was open is closed only once the new one has passed every check.
companies::CompanySummary open_company_flow(AppState& state, const std::string& file);

void close_company(AppState& state);

/// Makes the incoming books the company file of that name, without opening it. They are migrated and checked before
/// anything else is touched; then its old file is set aside, and the company is closed if it is the open one. A
/// refusal up to then leaves it open.
void install_company(AppState& state, backups::IncomingBooks& incoming, const std::string& file);

/// Runs `work(backups::IncomingBooks&)` on books on their way into the companies folder, where they go by `suffix`
/// meanwhile. A disk without room for them is refused in words that name that folder.
template <class Work>
auto with_incoming_books(AppState& state, std::string_view suffix, Work&& work) {
    const auto folder = companies::companies_folder(state.folders.app);
    return backups::with_room_in(folder, [&] {
        backups::IncomingBooks incoming{folder, suffix};
        return work(incoming);
    });
}

} // namespace quorin::commands
