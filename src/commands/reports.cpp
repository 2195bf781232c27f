#include "commands/areas.h"
#include "reports/trial_balance.h"

namespace quorin::commands {

void add_report_commands(Table& table) {
    table.add("trial_balance", {"asOf"}, on_books(reports::trial_balance));
}

} // namespace quorin::commands
