// What is open on a vendor's account, and applying a credit note or a payment to it.
#pragma once

#include "subledger/side.h"

namespace quorin::payables::allocations {

struct ApOpenItem {
    subledger::Kind kind;
    RowId id;
    RowId vendor_id;
    std::string vendor_name;
    std::optional<std::string> number;
    Date date;
    Date due_date;
    Cents open_cents;
};
QUORIN_RECORD(ApOpenItem, kind, id, vendor_id, vendor_name, number, date, due_date, open_cents)

struct BillAllocation {
    RowId bill_id;
    Cents amount_cents;
};
QUORIN_RECORD(BillAllocation, bill_id, amount_cents)

struct ApplyInput {
    std::string date;
    std::optional<RowId> payment_id;
    std::optional<RowId> credit_id;
    std::vector<BillAllocation> bills;
};
QUORIN_RECORD(ApplyInput, date, payment_id, credit_id, bills)

std::vector<ApOpenItem> open_items(db::Connection& books, RowId vendor_id);
void apply_credit(db::Connection& books, const ApplyInput& input);
void remove(db::Connection& books, RowId application_id);

} // namespace quorin::payables::allocations
