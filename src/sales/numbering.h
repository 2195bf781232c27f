// A document is numbered when it is posted, inside that transaction, so drafts and refusals leave no gaps.
#pragma once

#include "db/connection.h"

namespace quorin::sales::invoices {

/// Invoices, credit notes and opening invoices share one set of numbers.
bool is_number_used(db::Connection& books, std::string_view number);

/// Each takes the first unused number of its series, and moves the counter past it.
std::string next_invoice_number(db::Connection& books);
std::string next_credit_number(db::Connection& books);

/// Turns the draft into a posted document.
void mark_posted(db::Connection& books, RowId id, std::string_view number, RowId journal_entry_id);

} // namespace quorin::sales::invoices
