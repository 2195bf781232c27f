/*
 * Applies a payment or credit note to invoices, or removes such an application, through the shared
 * subledger code with the receivables side chosen.
 */
#include "sales/allocations.h"

#include "subledger/applications.h"

namespace quorin::sales::allocations {

void apply_credit(db::Connection& books, const ApplyInput& input) {
    subledger::apply_credit(books, subledger::receivables, input.date, input.payment_id, input.credit_id,
                            input.invoices);
}

void remove(db::Connection& books, RowId id) {
    subledger::remove_application(books, subledger::receivables, id);
}

} // namespace quorin::sales::allocations
