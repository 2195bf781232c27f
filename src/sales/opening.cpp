/*
 * Turns amounts that customers already owed, or held as credit, into posted documents with journal
 * entries. The checks on the accounts shared by the rows come first; then one transaction covers
 * the whole list, so a refusal in one row also undoes the rows before it. Each row is inserted
 * before it is numbered, because the fallback number and the journal entry both need its id.
 */
#include "sales/opening.h"

#include "base/text.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"
#include "sales/numbering.h"
#include "subledger/side.h"

namespace quorin::sales::invoices {
namespace {

RowId post_row(db::Connection& books, const OpeningBalance& row, std::size_t position, RowId receivables_id,
               RowId other_side_id) {
    const auto name = required(books.find<std::string>("SELECT name FROM customers WHERE id = ?1", row.customer_id),
                               "Row {}: choose the customer.", position);
    const auto date = Date::parse(row.invoice_date);
    const auto due_date = Date::parse(row.due_date);
    require(date && due_date, "Row {}: enter the invoice and due dates.", position);
    require(*due_date >= *date, "Row {}: the due date can't be before the invoice date.", position);
    // A credit that the customer held is no payment: no money came in for it here, so it opens as a credit note.
    const bool is_credit = row.amount_cents.is_negative();
    require(!row.amount_cents.is_zero(), "Row {}: enter the amount owed.", position);
    // The document stores a positive total and lets is_credit carry the direction, while the
    // signed amount is kept for the journal entry. A row of -50.00 is stored as 50.00 with
    // is_credit set.
    const auto amount = row.amount_cents.abs();
    const std::string_view label = is_credit ? "Opening credit" : "Opening balance";

    // A credit note is stored as due on its own date; the due date given for it is checked above
    // but not kept.
    const auto id = books.insert(R"(
        INSERT INTO invoices (customer_id, invoice_date, due_date, memo, total_cents, is_opening, is_credit)
        VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6))",
                                 row.customer_id, date, is_credit ? date : due_date, label, amount, is_credit);
    // Quantity is in hundredths, so 100 means one unit and the unit price equals the line amount.
    books.execute(R"(
        INSERT INTO invoice_lines (invoice_id, account_id, description, quantity, unit_price_cents, amount_cents)
        VALUES (?1, ?2, ?3, 100, ?4, ?4))",
                  id, other_side_id, label, amount);

    // A row without a number takes one from its id, so document 42 becomes OPEN-42. A number
    // already in use is refused, not replaced. Earlier rows of the same list are already marked
    // posted by now, so a number repeated within the list is caught here too.
    const auto number = text::trim_optional(row.invoice_number).value_or(fmt::format("OPEN-{}", id));
    require(!is_number_used(books, number), "Row {}: invoice number {} is already used.", position, number);
    ledger::NewJournalEntry entry{
        row.invoice_date, fmt::format("{}: {} {} to {}", label, is_credit ? "credit note" : "invoice", number, name)};
    // A credit note's entry is its invoice's with the signs turned, as on the credit note form: the amount is negative.
    entry.debit(receivables_id, row.amount_cents, name);
    entry.credit(other_side_id, row.amount_cents, name);
    mark_posted(books, id, number, ledger::post_entry(books, entry, ledger::Source::invoice, id));
    return id;
}

} // namespace

std::vector<RowId> create_opening(db::Connection& books, RowId account_id, const std::vector<OpeningBalance>& rows) {
    require(!rows.empty(), "Enter at least one opening balance.");
    const auto receivables_id = ledger::account_id_by_number(books, ledger::account_number::receivables);
    const auto other_side = ledger::find_account(books, account_id);
    require(other_side.has_value(), "Choose the account for the other side, usually Opening Balance Equity.");
    ledger::require_active(*other_side);
    subledger::refuse_control_other_side(books, account_id);

    db::Transaction transaction{books};
    std::vector<RowId> ids;
    for (const auto& row : rows) {
        // The size is read before the new id is added, so the positions shown in messages start at
        // 1.
        ids.push_back(post_row(books, row, ids.size() + 1, receivables_id, account_id));
    }
    transaction.commit();
    return ids;
}

} // namespace quorin::sales::invoices
