/*
 * Reads bills and credit notes, and voids or deletes them. `list` and `summary` share one SELECT
 * and then call work_out_amounts for the figures that the query doesn't return. `get` builds on
 * `summary`, and void_bill ends with `get` so that its caller receives the bill as it now stands.
 */
#include "payables/bills.h"

#include <algorithm>

namespace quorin::payables::bills {
namespace {

using ledger::DocumentStatus;

// A date in voided_at overrides the stored status. Applied amounts are summed by credit_id for a
// credit note and by bill_id for a bill, with 0 when there are none. SQLite doesn't reorder a
// CROSS JOIN, so bills stays the outer table. The trailing space lets callers append their WHERE.
const std::string select_bills = R"(
    SELECT b.id, b.vendor_id, v.name AS vendor_name, b.is_credit, b.is_opening, b.bill_number, b.bill_date, b.due_date,
           b.memo, IIF(b.voided_at IS NULL, b.status, 'voided') AS status, b.tax_cents, b.total_cents,
           b.journal_entry_id,
           COALESCE(IIF(b.is_credit, (SELECT SUM(amount_cents) FROM effective_ap_allocations WHERE credit_id = b.id),
                                     (SELECT SUM(amount_cents) FROM effective_ap_allocations WHERE bill_id = b.id)),
                    0) AS applied_cents
    FROM bills b CROSS JOIN vendors v ON v.id = b.vendor_id )";

// A total of 113.00 with tax of 13.00 has a subtotal of 100.00; with 40.00 applied, the balance is
// 73.00. A draft or voided bill owes nothing, whatever its total.
void work_out_amounts(BillSummary& bill) {
    bill.subtotal_cents = bill.total_cents - bill.tax_cents;
    bill.balance_cents = bill.status == DocumentStatus::posted ? bill.total_cents - bill.applied_cents : Cents{};
}

} // namespace

std::vector<BillSummary> list(db::Connection& books, std::optional<RowId> vendor_id,
                              std::optional<subledger::Listing> show) {
    const auto listing = show.value_or(subledger::Listing::all);
    const auto where = fmt::format("WHERE {} ", subledger::listed(listing, "b"));
    // The sort by date below is stable, so this order by id decides between bills of the same
    // date.
    const auto order = fmt::format("ORDER BY b.id {}", subledger::newest_first(listing));
    auto bills = vendor_id ? books.all<BillSummary>(select_bills + where + "AND b.vendor_id = ?1 " + order, *vendor_id)
                           : books.all<BillSummary>(select_bills + where + order);
    // Sorted here, because SQLite would copy every one of these wide rows to do it.
    std::ranges::stable_sort(bills, std::greater{}, &BillSummary::bill_date);
    for (auto& bill : bills) {
        work_out_amounts(bill);
    }
    return bills;
}

BillSummary summary(db::Connection& books, RowId id) {
    auto bill = required(books.find<BillSummary>(select_bills + "WHERE b.id = ?1", id), "Bill not found.");
    work_out_amounts(bill);
    return bill;
}

BillDetail get(db::Connection& books, RowId id) {
    BillDetail detail{summary(books, id)};
    // Left joins keep a line that has no account, tax code or item; inner joins would drop it from
    // the bill.
    detail.lines = books.all<BillDetailLine>(R"(
        SELECT l.account_id, a.number AS account_number, a.name AS account_name, l.description, l.amount_cents,
               l.tax_code_id, t.code AS tax_code, l.tax_cents, l.item_id, i.name AS item_name, l.quantity,
               l.unit_price_cents
        FROM bill_lines l
        LEFT JOIN accounts a ON a.id = l.account_id
        LEFT JOIN tax_codes t ON t.id = l.tax_code_id
        LEFT JOIN inventory_items i ON i.id = l.item_id
        WHERE l.bill_id = ?1 ORDER BY l.id)",
                                             id);
    detail.applications = subledger::applications(books, subledger::payables, detail.bill.document());
    return detail;
}

BillDetail void_bill(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto bill = summary(books, id);
    require(bill.status == DocumentStatus::posted, "Only a posted bill or credit note can be voided.");
    // Voiding it regardless would leave payments applied to a bill that is no longer owed.
    require(bill.applied_cents.is_zero(),
            "Payments or credits have been applied to this. Remove those applications, or void the payments, first.");
    require(bill.journal_entry_id.has_value(), "This bill has no journal entry to reverse.");
    ledger::void_document(books, "bills", id, ledger::Source::bill_void);
    transaction.commit();
    return get(books, id);
}

void delete_draft(db::Connection& books, RowId id) {
    // The status is tested in the DELETE itself, so a count of zero covers both an unknown id and
    // a bill that isn't a draft.
    require(books.execute("DELETE FROM bills WHERE id = ?1 AND status = 'draft'", id) > 0,
            "Only a draft can be deleted. Void a posted bill instead.");
}

} // namespace quorin::payables::bills
