// The reports in a package, as CSV files.
#pragma once

#include "platform/files.h"
#include "reports/general_ledger.h"
#include "reports/trial_balance.h"

namespace quorin::accountant {

std::string trial_balance_csv(const reports::TrialBalance& balance);
/// Written into the file as the ledger's lines are read, so that a ledger of any size costs no more memory.
void write_general_ledger_csv(db::Connection& books, const std::string& from, const std::string& to,
                              const platform::ScratchFile& file);

} // namespace quorin::accountant
