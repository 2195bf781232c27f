/*
 * Gives the shared subledger code the receivables side and the record types to fill, for open
 * items and for the aging report.
 */
#include "sales/aging.h"

namespace quorin::sales::aging {

std::vector<ArOpenItem> open_items(db::Connection& books, RowId customer_id) {
    return subledger::open_items_of<ArOpenItem>(books, subledger::receivables, customer_id);
}

ReceivablesAging aging(db::Connection& books, const std::string& as_of) {
    return subledger::aging_report<ReceivablesAging, ReceivablesAgingRow>(books, subledger::receivables, as_of);
}

} // namespace quorin::sales::aging
