/*
 * Sorts a side's open items into five buckets by days past due and adds them up per contact and
 * overall. The control account's balance on the same date is set beside the total for comparison.
 */
#include "subledger/aging.h"

#include "db/dates.h"
#include "ledger/accounts.h"

#include <algorithm>

namespace quorin::subledger {

BucketLabels bucket_labels() {
    // In the order of the bucket numbers that age gives out.
    return {"Current", "1–30 days", "31–60 days", "61–90 days", "Over 90 days"};
}

AgingLine age(const OpenItem& item, Date as_of) {
    const int days = item.open_cents.is_positive() ? item.due_date.days_until(as_of) : 0;
    // Rounds up to whole periods of 30 days: 30 days give 59 / 30 = 1, 31 give 60 / 30 = 2, and 91
    // give 4. The clamp puts items not yet due in 0 and keeps long overdue ones in 4.
    const auto bucket = static_cast<std::uint32_t>(std::clamp((days + 29) / 30, 0, 4));
    return {item.kind, item.id, item.number, item.date, item.due_date, days, bucket, item.open_cents};
}

Aging aging(db::Connection& books, const Side& side, const std::string& as_of) {
    Aging report{.as_of = db::require_date(as_of)};
    for (const auto& item : open_items(books, side, report.as_of)) {
        // Compares with the last row only, so it counts on open_items keeping a contact's items
        // together; otherwise the contact would get several rows.
        if (report.rows.empty() || report.rows.back().contact_id != item.contact_id) {
            report.rows.push_back({item.contact_id, item.contact_name});
        }
        auto& row = report.rows.back();
        const auto& line = row.items.emplace_back(age(item, report.as_of));
        row.buckets.at(line.bucket) += line.balance_cents;
        row.total_cents += line.balance_cents;
        report.buckets.at(line.bucket) += line.balance_cents;
    }
    report.total_cents = money::sum(report.buckets);

    if (const auto control = ledger::find_account_id(books, side.control_account)) {
        const auto net_debit = ledger::account_balance(books, *control, report.as_of);
        // The balance is a net debit. Where the side's charge isn't an invoice the sign is turned,
        // so that it can be compared with the total.
        report.ledger_balance_cents = side.charge == Kind::invoice ? net_debit : -net_debit;
    }
    return report;
}

} // namespace quorin::subledger
