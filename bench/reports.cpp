#include "books.h"

namespace quorin::bench {
namespace {

Work for_last_year(const char* name) {
    return command(large_books(), name, {{"from", "2026-01-01"}, {"to", "2026-12-31"}});
}

const Timing balance_sheet{"reports/balance sheet",
                           [] { return command(large_books(), "balance_sheet", {{"asOf", "2026-12-31"}}); }};
const Timing profit_and_loss{"reports/profit and loss", [] { return for_last_year("profit_and_loss"); }};
const Timing gifi{"reports/GIFI", [] { return for_last_year("gifi_report"); }};
const Timing t2125{"reports/T2125", [] { return for_last_year("t2125_report"); }};
const Timing general_ledger{"reports/a year of the general ledger", [] { return for_last_year("general_ledger"); }};

const Ratio rows[] = {
    {balance_sheet.name, trial_balance, 1.5}, {profit_and_loss.name, trial_balance, 1.5},
    {gifi.name, trial_balance, 1.5},          {t2125.name, trial_balance, 1.5},
    {general_ledger.name, trial_balance, 3},
};

} // namespace
} // namespace quorin::bench
