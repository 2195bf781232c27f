/*
 * Drafts, posted bills and opening balances are all saved through `store`, inside a transaction
 * that save or create_opening opens. It checks the change against the stored bill, turns the input
 * into a CheckedBill, writes the rows, and then posts or rewrites the journal entry. The rows come
 * before the entry because a new bill's id, which the entry carries as its source, exists only
 * once they are written. Any refusal comes before the commit.
 */
#include "payables/bill_saving.h"

#include "base/text.h"
#include "db/dates.h"
#include "ledger/journal.h"
#include "ledger/lock_date.h"
#include "payables/bills.h"
#include "payables/vendors.h"

namespace quorin::payables::bills {
namespace {

using ledger::DocumentStatus;

// The input once trimmed, parsed and totalled. The record below names the fields that write_rows
// binds as SQL parameters, so vendor_name and lines are left out of it.
struct CheckedBill {
    std::optional<RowId> id;
    RowId vendor_id;
    std::string vendor_name;
    bool is_credit;
    bool is_opening;
    std::optional<std::string> bill_number;
    Date bill_date;
    Date due_date;
    std::string memo;
    Cents tax_cents;
    Cents total_cents;
    std::vector<CheckedBillLine> lines;
};
QUORIN_RECORD(CheckedBill, id, vendor_id, is_credit, is_opening, bill_number, bill_date, due_date, memo, tax_cents,
              total_cents)

std::string_view kind_word(bool is_credit) {
    return is_credit ? "credit note" : "bill";
}

// The rules for changing a bill that has left the draft stage. They look at the bill as stored,
// since the input may already differ from it.
void check_posted_change(db::Connection& books, const BillSummary& stored, const BillInput& input, bool post) {
    const auto kind = kind_word(stored.is_credit);
    require(stored.status != DocumentStatus::voided, "This {} has been voided, so it can't be changed.", kind);
    require(post, "A posted {} can't go back to being a draft.", kind);
    const auto entry_id = required(stored.journal_entry_id, "This {} has no journal entry to change.", kind);
    // Tests the date of the entry now in the ledger, not the newly typed one; otherwise a bill
    // could be moved out of a locked period by changing its date.
    ledger::check_lock_date(books, books.one<Date>("SELECT date FROM journal_entries WHERE id = ?1", entry_id));
    require(!ledger::ticked_in(books, entry_id),
            "This {} is ticked in a bank reconciliation, so it can't be changed. Untick it there first.", kind);
    // Moving it would leave one vendor's payment applied to another vendor's bill.
    require(input.vendor_id == stored.vendor_id || stored.applied_cents.is_zero(),
            "A payment is applied to this {}, so it has to stay with the same vendor.", kind);
}

/// The same invoice entered twice would be paid twice.
void check_number_is_new(db::Connection& books, const CheckedBill& bill) {
    // The bill's own id is passed along so that saving it again doesn't find itself.
    if (const auto other_date = find_duplicate_bill(books, bill.vendor_id, bill.bill_number, bill.is_credit, bill.id)) {
        // The number has a value here, because a missing one never matches in the query.
        refuse("{} {} from {} has already been entered (dated {}).", subledger::capitalized(kind_word(bill.is_credit)),
               *bill.bill_number, bill.vendor_name, *other_date);
    }
}

// The number is trimmed before the duplicate check, so " 104 " is caught as a repeat of "104".
// Totals come last, as they are sums over the checked lines.
CheckedBill check_bill(db::Connection& books, const BillInput& input, bool is_opening) {
    CheckedBill bill{
        .id = input.id,
        .vendor_id = input.vendor_id,
        .vendor_name = vendors::get(books, input.vendor_id).name,
        .is_credit = input.is_credit,
        .is_opening = is_opening,
        .bill_number = text::trim_optional(input.bill_number),
        .bill_date = db::require_date(input.bill_date, fmt::format("Enter the {} date.", kind_word(input.is_credit))),
        .due_date = db::require_date(input.due_date, "Enter the due date."),
        .memo = text::trim(input.memo),
    };
    require(bill.due_date >= bill.bill_date, "The due date can't be before the bill date.");
    check_number_is_new(books, bill);
    bill.lines = check_lines(books, input.lines, bill.bill_date);
    bill.tax_cents = money::sum(bill.lines, &CheckedBillLine::tax_cents);
    bill.total_cents = total_of(bill.lines);
    return bill;
}

RowId write_rows(db::Connection& books, const CheckedBill& bill) {
    // One statement both inserts and updates, and RETURNING gives the id either way. The update
    // leaves out is_credit and is_opening, so these keep the values of the first save; status and
    // journal_entry_id are left to `store`.
    const auto id = books.one<RowId>(R"(
        INSERT INTO bills (id, vendor_id, is_credit, is_opening, bill_number, bill_date, due_date, memo, tax_cents,
                           total_cents)
        VALUES (:id, :vendor_id, :is_credit, :is_opening, :bill_number, :bill_date, :due_date, :memo, :tax_cents,
                :total_cents)
        ON CONFLICT (id) DO UPDATE
        SET vendor_id = :vendor_id, bill_number = :bill_number, bill_date = :bill_date, due_date = :due_date,
            memo = :memo, tax_cents = :tax_cents, total_cents = :total_cents
        RETURNING id)",
                                     db::fields(bill));
    // The lines are replaced as a set, so their ids don't outlive a save. The tax account isn't
    // stored with them: it is looked up again from the tax code each time the bill is checked.
    books.execute("DELETE FROM bill_lines WHERE bill_id = ?1", id);
    for (const auto& line : bill.lines) {
        books.execute("INSERT INTO bill_lines (bill_id, account_id, description, amount_cents, tax_code_id, tax_cents, "
                      "item_id, quantity, unit_price_cents) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)",
                      id, line.account_id, line.description, line.amount_cents, line.tax_code_id, line.tax_cents,
                      line.item_id, line.quantity, line.unit_price_cents);
    }
    return id;
}

// The memo reads "Bill 104 from" and the vendor's name, or "Bill from" and the name when there is
// no number.
ledger::NewJournalEntry entry_of(db::Connection& books, const CheckedBill& bill) {
    const auto* opening_label = bill.is_credit ? "Opening credit" : "Opening balance";
    const auto label = bill.is_opening ? opening_label : subledger::capitalized(kind_word(bill.is_credit));
    auto memo = bill.bill_number ? fmt::format("{} {} from {}", label, *bill.bill_number, bill.vendor_name)
                                 : fmt::format("{} from {}", label, bill.vendor_name);
    return journal_entry(books, bill.bill_date, std::move(memo), bill.vendor_name, bill.lines, bill.is_credit);
}

// There are three outcomes: a draft gets only its rows, a draft or new bill being posted also gets
// an entry, and a posted bill has its existing entry rewritten.
RowId store(db::Connection& books, const BillInput& input, bool post, bool is_opening) {
    const auto stored = input.id ? std::optional{summary(books, *input.id)} : std::nullopt;
    require(!stored || stored->is_credit == input.is_credit,
            "A bill can't be switched between a bill and a credit note.");
    // A voided bill counts as posted here, which sends it to check_posted_change to be refused.
    const bool was_posted = stored && stored->status != DocumentStatus::draft;
    if (was_posted) {
        check_posted_change(books, *stored, input, post);
    }

    // A posted bill keeps its own opening flag. `save` passes false, so correcting an opening
    // balance would otherwise relabel its entry as an ordinary bill.
    const auto bill = check_bill(books, input, was_posted ? stored->is_opening : is_opening);
    const auto id = write_rows(books, bill);
    if (was_posted) {
        const auto entry = entry_of(books, bill);
        // With 80.00 applied, a new total of 80.00 is accepted and 75.00 is refused, so the
        // balance can't fall below zero.
        require(bill.total_cents >= stored->applied_cents,
                "{} has already been paid or applied to this {}, more than the new total of {}. "
                "Remove the payment from it first.",
                stored->applied_cents, kind_word(bill.is_credit), bill.total_cents);
        ledger::rewrite_entry(books, *stored->journal_entry_id, entry);
    } else if (post) {
        const auto source = bill.is_credit ? ledger::Source::vendor_credit : ledger::Source::bill;
        // The entry is posted first, as its id is an argument of this update. Status and entry id
        // are set together because later changes and voiding refuse a posted bill that has no
        // entry.
        books.execute("UPDATE bills SET status = 'posted', journal_entry_id = ?1 WHERE id = ?2",
                      ledger::post_entry(books, entry_of(books, bill), source, id), id);
    }
    return id;
}

// The sign picks the kind: -40.00 becomes a credit note with a line of 40.00. The line has no tax
// code, so the total equals the amount in the row.
RowId store_opening(db::Connection& books, RowId account_id, const OpeningBalance& row) {
    require(!row.amount_cents.is_zero(), "enter the amount owed.");
    const BillInput bill{
        .vendor_id = row.vendor_id,
        .bill_number = row.bill_number,
        .bill_date = row.bill_date,
        .due_date = row.due_date,
        .memo = "Opening balance",
        .is_credit = row.amount_cents.is_negative(),
        .lines = {{.account_id = account_id, .description = "Opening balance", .amount_cents = row.amount_cents.abs()}},
    };
    return store(books, bill, /*post=*/true, /*is_opening=*/true);
}

} // namespace

// Drafts count as well, and "inv-7" matches "INV-7". A bill and a credit note may share a number.
// `IS NOT` matters when `other_than` is empty: it then holds for every row, where `<>` against
// null would match none.
std::optional<Date> find_duplicate_bill(db::Connection& books, RowId vendor_id,
                                        const std::optional<std::string>& bill_number, bool is_credit,
                                        std::optional<RowId> other_than) {
    return books.find<Date>(R"(
        SELECT bill_date FROM bills
        WHERE vendor_id = ?1 AND bill_number = ?2 COLLATE NOCASE AND is_credit = ?3 AND voided_at IS NULL
          AND id IS NOT ?4)",
                            vendor_id, bill_number, is_credit, other_than);
}

RowId save(db::Connection& books, const BillInput& bill, bool post) {
    db::Transaction transaction{books};
    const auto id = store(books, bill, post, /*is_opening=*/false);
    transaction.commit();
    return id;
}

std::vector<RowId> create_opening(db::Connection& books, RowId account_id, const std::vector<OpeningBalance>& rows) {
    db::Transaction transaction{books};
    require(!rows.empty(), "Enter at least one opening balance.");
    // The account is checked once, up front, because every row posts against it.
    subledger::refuse_control_other_side(books, account_id);
    check_account(books, account_id);
    std::vector<RowId> ids;
    for (const auto& row : rows) {
        // Each row is stored before the next is checked, so two rows of the same kind with the
        // same vendor and number are caught even within one call.
        ids.push_back(on_numbered("Row", ids.size() + 1, [&] { return store_opening(books, account_id, row); }));
    }
    transaction.commit();
    return ids;
}

} // namespace quorin::payables::bills
