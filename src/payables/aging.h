// What is owed to each vendor on a date, by how long it is past due.
#pragma once

#include "subledger/aging.h"

namespace quorin::payables::aging {

struct PayablesAgingVendor {
    RowId vendor_id;
    std::string vendor_name;
    subledger::Buckets buckets;
    Cents total_cents;
    std::vector<subledger::AgingLine> items;
};
QUORIN_RECORD(PayablesAgingVendor, vendor_id, vendor_name, buckets, total_cents, items)

struct PayablesAging {
    Date as_of;
    subledger::BucketLabels bucket_labels;
    std::vector<PayablesAgingVendor> vendors;
    subledger::Buckets buckets;
    Cents total_cents;
    Cents ledger_balance_cents;
};
QUORIN_RECORD(PayablesAging, as_of, bucket_labels, vendors, buckets, total_cents, ledger_balance_cents)

inline PayablesAging report(db::Connection& books, const std::string& as_of) {
    return subledger::aging_report<PayablesAging, PayablesAgingVendor>(books, subledger::payables, as_of);
}

} // namespace quorin::payables::aging
