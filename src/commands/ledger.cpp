/*
 * Binds the commands for accounts, the lock date and journal entries. They work on the open books
 * and name no module, apart from `set_account_active`, which is handed the whole state.
 */
#include "commands/areas.h"
#include "commands/stripe.h"
#include "ledger/journal.h"
#include "ledger/lock_date.h"
#include "ledger/tax_mapping.h"

namespace quorin::commands {

void add_ledger_commands(Table& table) {
    table.add("list_accounts", {}, on_books(ledger::list_accounts));
    table.add("create_account", {"account"}, on_books(ledger::create_account));
    // With `on_state` the function gets no connection, so it has to take hold of the books itself,
    // as `get_backup_status` does.
    table.add("set_account_active", {"accountId", "active"}, on_state(set_account_active));
    table.add("set_account_gifi", {"accountId", "gifiCode"}, on_books(ledger::set_account_gifi));
    table.add("set_account_t2125", {"accountId", "line"}, on_books(ledger::set_account_t2125));
    table.add("set_locked_through", {"date"}, on_books(ledger::set_locked_through));
    table.add("post_journal_entry", {"entry"}, on_books(ledger::post_journal_entry));
    table.add("update_journal_entry", {"id", "entry"}, on_books(ledger::update_entry));
    table.add("void_journal_entry", {"id"}, on_books(ledger::void_entry));
    table.add("get_journal_entry", {"id"}, on_books(ledger::get_entry));
    table.add("list_journal_entries", {"from", "to"}, on_books(ledger::list_entries));
}

} // namespace quorin::commands
