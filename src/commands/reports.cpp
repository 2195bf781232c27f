/*
 * Fills the command table with the reports, pairing a name and its argument keys with the function
 * that answers. The statements run on the books, while the CSV export takes the application state.
 */
#include "commands/areas.h"
#include "commands/chosen_target.h"
#include "reports/csv_export.h"
#include "reports/general_ledger.h"
#include "reports/gifi.h"
#include "reports/statements.h"
#include "reports/t2125.h"
#include "reports/trial_balance.h"

namespace quorin::commands {
namespace {

void save_csv(AppState& state, const std::string& path, const std::string& contents) {
    // The path isn't used as it came: it goes through chosen_target, which needs the state, hence
    // on_state below.
    reports::save_csv(chosen_target(state, path).inside(), contents);
}

} // namespace

void add_report_commands(Table& table) {
    table.add("trial_balance", {"asOf"}, on_books(reports::trial_balance));
    table.add("balance_sheet", {"asOf"}, on_books(reports::balance_sheet));
    table.add("profit_and_loss", {"from", "to"}, on_books(reports::profit_and_loss));
    table.add("general_ledger", {"from", "to", "accountId"}, on_books(reports::general_ledger));
    table.add("gifi_report", {"from", "to"}, on_books(reports::gifi_statements));
    table.add("t2125_report", {"from", "to"}, on_books(reports::t2125_statement));
    table.add("save_csv", {"path", "contents"}, on_state(save_csv));
}

} // namespace quorin::commands
