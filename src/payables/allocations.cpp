/*
 * Each function hands its work to the shared subledger code with the payables side chosen. No
 * check is made and no transaction is opened here, so callers rely on the subledger for both.
 */
#include "payables/allocations.h"

#include "subledger/applications.h"
#include "subledger/open_items.h"

namespace quorin::payables::allocations {

std::vector<ApOpenItem> open_items(db::Connection& books, RowId vendor_id) {
    return subledger::open_items_of<ApOpenItem>(books, subledger::payables, vendor_id);
}

void apply_credit(db::Connection& books, const ApplyInput& input) {
    subledger::apply_credit(books, subledger::payables, input.date, input.payment_id, input.credit_id, input.bills);
}

void remove(db::Connection& books, RowId application_id) {
    subledger::remove_application(books, subledger::payables, application_id);
}

} // namespace quorin::payables::allocations
