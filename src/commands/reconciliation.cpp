/*
 * Binds the commands that start, edit, finish, undo and delete reconciliations. Changes after
 * which the reconciliation is still there go through `with_worksheet`, which replies with its
 * fresh worksheet; the others go straight to their function.
 */
#include "commands/areas.h"
#include "reconciliation/adjustments.h"
#include "reconciliation/worksheet.h"

namespace quorin::commands {
namespace {

/// Answers a change with the worksheet. They share a transaction, so a reply of failure means that nothing changed.
template <class Result, class... Parameters>
Binding with_worksheet(Result (*change)(db::Connection&, RowId, Parameters...)) {
    // The id serves twice, for the change and for reading the worksheet, so `change` must take it
    // right after the books, and "id" comes first in the bound names.
    return on_books([change](db::Connection& books, RowId id, Parameters... arguments) {
        db::Transaction transaction{books};
        change(books, id, arguments...);
        auto worksheet = reconciliation::detail(books, id);
        transaction.commit();
        return worksheet;
    });
}

} // namespace

void add_reconciliation_commands(Table& table) {
    table.add("reconcilable_accounts", {}, on_books(reconciliation::reconcilable_accounts));
    table.add("reconciliation_history", {"accountId"}, on_books(reconciliation::history));
    table.add("start_reconciliation", {"accountId", "statement"}, on_books(reconciliation::start));
    table.add("get_reconciliation", {"id"}, on_books(reconciliation::detail));
    table.add("update_reconciliation_statement", {"id", "statement"}, with_worksheet(reconciliation::update_statement));
    table.add("set_reconciliation_cleared", {"id", "lineIds", "cleared"}, with_worksheet(reconciliation::set_cleared));
    table.add("add_reconciliation_adjustment", {"id", "input"}, with_worksheet(reconciliation::add_adjustment));
    table.add("finish_reconciliation", {"id"}, with_worksheet(reconciliation::finish));
    table.add("undo_reconciliation", {"id"}, with_worksheet(reconciliation::undo));
    // Not bound through `with_worksheet`, which would go on to read the worksheet of the
    // reconciliation just deleted.
    table.add("delete_reconciliation", {"id"}, on_books(reconciliation::delete_draft));
}

} // namespace quorin::commands
