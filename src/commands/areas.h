// Each area binds its commands in a file of its own.
#pragma once

#include "commands/table.h"

namespace quorin::commands {

// Each function here adds one area's commands to the table it is given. `bind_every_area()` in
// dispatch.cpp calls them all on one table, so a new area needs a declaration here and a call
// there.
void add_accountant_commands(Table& table);
void add_backup_commands(Table& table);
void add_company_commands(Table& table);
void add_demo_commands(Table& table);
void add_gst_hst_commands(Table& table);
void add_import_commands(Table& table);
void add_inventory_commands(Table& table);
void add_ledger_commands(Table& table);
void add_recurring_commands(Table& table);
void add_payables_commands(Table& table);
void add_payroll_commands(Table& table);
void add_reconciliation_commands(Table& table);
void add_report_commands(Table& table);
void add_sales_commands(Table& table);
void add_scanning_commands(Table& table);

} // namespace quorin::commands
