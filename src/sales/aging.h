// What customers owe, and for how long.
#pragma once

#include "subledger/aging.h"

namespace quorin::sales {

// Something of a customer's that is still open. Read the id together with the kind, which says
// what sort of document it belongs to.
struct ArOpenItem {
    subledger::Kind kind;
    RowId id;
    RowId customer_id;
    std::string customer_name;
    // May be missing, so whatever shows an item must cope without it.
    std::optional<std::string> number;
    Date date;
    Date due_date;
    Cents open_cents;
};
// Repeats the member names, so a member renamed above must be renamed here too.
QUORIN_RECORD(ArOpenItem, kind, id, customer_id, customer_name, number, date, due_date, open_cents)

struct ReceivablesAgingRow {
    RowId customer_id;
    std::string customer_name;
    subledger::Buckets buckets;
    Cents total_cents;
    std::vector<subledger::AgingLine> items;
};
QUORIN_RECORD(ReceivablesAgingRow, customer_id, customer_name, buckets, total_cents, items)

struct ReceivablesAging {
    Date as_of;
    subledger::BucketLabels bucket_labels;
    std::vector<ReceivablesAgingRow> customers;
    // For the whole report, where each row has buckets of its own.
    subledger::Buckets buckets;
    Cents total_cents;
    // Kept apart from total_cents, so that the two can be compared.
    Cents ledger_balance_cents;
};
QUORIN_RECORD(ReceivablesAging, as_of, bucket_labels, customers, buckets, total_cents, ledger_balance_cents)

namespace aging {

/// Whatever their dates.
std::vector<ArOpenItem> open_items(db::Connection& books, RowId customer_id);

ReceivablesAging aging(db::Connection& books, const std::string& as_of);

} // namespace aging
} // namespace quorin::sales
