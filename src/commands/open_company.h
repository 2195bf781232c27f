// Makes a company file the open company.
#pragma once

#include "commands/app_state.h"
#include "companies/summary.h"

namespace quorin::commands {

/// The company that was open is closed only once the new one has passed every check.
companies::CompanySummary open_company_flow(AppState& state, const std::string& file);

void close_company(AppState& state);

} // namespace quorin::commands
