// What must hold of the books, whatever a target has fed them.
#pragma once

#include "db/connection.h"

inline bool every_entry_balances(quorin::db::Connection& books) {
    return !books.exists("SELECT 1 FROM journal_lines GROUP BY entry_id HAVING SUM(debit_cents) <> SUM(credit_cents)");
}
