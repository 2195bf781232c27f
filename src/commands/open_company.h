// Makes a company file the open company.
#pragma once

#include "backups/incoming_books.h"
#include "commands/app_state.h"
#include "companies/summary.h"

namespace quorin::commands {

/// The company that was open is closed only once the new one has passed every check.
companies::CompanySummary open_company_flow(AppState& state, const std::string& file);

void close_company(AppState& state);

/// Makes the incoming books the company file of that name, without opening it. They are migrated and checked before
/// anything else is touched; then its old file is set aside, and the company is closed if it is the open one. A
/// refusal up to then leaves it open.
void install_company(AppState& state, backups::IncomingBooks& incoming, const std::string& file);

} // namespace quorin::commands
