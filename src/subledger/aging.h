// Open items sorted by how long they are past due, beside the control account that they should add up to.
#pragma once

#include "subledger/open_items.h"

namespace quorin::subledger {

using BucketLabels = std::array<std::string, 5>;
using Buckets = std::array<Cents, 5>;

BucketLabels bucket_labels();

struct AgingLine {
    Kind kind;
    RowId id;
    std::optional<std::string> number;
    Date date;
    Date due_date;
    int days_overdue; ///< Negative while not yet due. A credit doesn't age.
    std::uint32_t bucket;
    Cents balance_cents;
};
QUORIN_RECORD(AgingLine, kind, id, number, date, due_date, days_overdue, bucket, balance_cents)

AgingLine age(const OpenItem& item, Date as_of);

struct AgingRow {
    RowId contact_id;
    std::string contact_name;
    Buckets buckets;
    Cents total_cents;
    std::vector<AgingLine> items;
};

struct Aging {
    Date as_of;
    std::vector<AgingRow> rows;
    Buckets buckets;
    Cents total_cents;
    Cents ledger_balance_cents; ///< Differs from the total by what was posted to the control account by hand.
};

Aging aging(db::Connection& books, const Side& side, const std::string& as_of);

/// The aging under a side's own names. `Row` has the members of `AgingRow`, in order; `Report` has those of `Aging`,
/// with the bucket labels in second place.
template <class Report, class Row>
Report aging_report(db::Connection& books, const Side& side, const std::string& as_of) {
    auto report = aging(books, side, as_of);
    std::vector<Row> rows;
    for (auto& row : report.rows) {
        rows.push_back(
            {row.contact_id, std::move(row.contact_name), row.buckets, row.total_cents, std::move(row.items)});
    }
    return {report.as_of,   bucket_labels(),    std::move(rows),
            report.buckets, report.total_cents, report.ledger_balance_cents};
}

} // namespace quorin::subledger
