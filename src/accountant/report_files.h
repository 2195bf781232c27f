// The reports in a package, as the bytes of CSV files.
#pragma once

#include "reports/general_ledger.h"
#include "reports/trial_balance.h"

namespace quorin::accountant {

std::string trial_balance_csv(const reports::TrialBalance& balance);
std::string general_ledger_csv(const std::vector<reports::LedgerAccount>& accounts);

} // namespace quorin::accountant
