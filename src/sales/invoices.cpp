/*
 * Reads invoices and credit notes, singly or as a list, deletes drafts and voids posted documents.
 * One query serves all the reading, and work_out_figures must follow it to fill in what the query
 * leaves out. Voiding relies on the same summary for its checks, then reads the invoice again to
 * return it.
 */
#include "sales/invoices.h"

#include <algorithm>

namespace quorin::sales::invoices {
namespace {

using ledger::DocumentStatus;

// Callers add their own WHERE to this. A voided invoice keeps its stored status, so voided_at has
// to override it here. The payment link is given only while it is among the open ones. What counts
// as paid depends on the document: for a credit note it is what was used from it, for an invoice
// what was put towards it. In SQLite, CROSS JOIN also keeps invoices as the outer loop.
const std::string select_invoices = R"(
    SELECT i.id, i.customer_id, c.name AS customer_name, c.email AS customer_email, i.is_credit, i.invoice_number,
           i.invoice_date, i.due_date, i.memo, IIF(i.voided_at IS NULL, i.status, 'voided') AS status, i.tax_cents,
           i.total_cents, i.journal_entry_id,
           IIF(EXISTS (SELECT 1 FROM stripe_open_links WHERE link_id = i.stripe_link_id), i.stripe_link_url, NULL)
               AS stripe_link_url,
           IIF(i.is_credit,
               (SELECT COALESCE(SUM(amount_cents), 0) FROM effective_ar_allocations WHERE credit_id = i.id),
               (SELECT COALESCE(SUM(amount_cents), 0) FROM effective_ar_allocations WHERE invoice_id = i.id)) AS paid_cents
    FROM invoices i CROSS JOIN customers c ON c.id = i.customer_id )";

void work_out_figures(InvoiceSummary& invoice) {
    invoice.subtotal_cents = invoice.total_cents - invoice.tax_cents;
    // Only a posted document has a balance: a total of 105.00 with 40.00 paid leaves 65.00. For
    // drafts and voided ones the balance isn't set.
    if (invoice.status == DocumentStatus::posted) {
        invoice.balance_cents = invoice.total_cents - invoice.paid_cents;
    }
}

InvoiceSummary get_summary(db::Connection& books, RowId id) {
    auto invoice = required(books.find<InvoiceSummary>(select_invoices + "WHERE i.id = ?1", id), "Invoice not found.");
    work_out_figures(invoice);
    return invoice;
}

} // namespace

InvoiceDetail get(db::Connection& books, RowId id) {
    InvoiceDetail detail{get_summary(books, id)};
    // Left joins, because a draft line may have no account and any line may lack a tax code; an
    // inner join would drop such lines.
    detail.lines = books.all<InvoiceLineDetail>(R"(
        SELECT l.account_id, a.number AS account_number, a.name AS account_name, l.description, l.quantity,
               l.unit_price_cents, l.amount_cents, l.tax_code_id, t.code AS tax_code, l.tax_cents
        FROM invoice_lines l
        LEFT JOIN accounts a ON a.id = l.account_id
        LEFT JOIN tax_codes t ON t.id = l.tax_code_id
        WHERE l.invoice_id = ?1 ORDER BY l.id)",
                                                id);
    // Voided payments are listed too, with a flag, so adding these up doesn't give the amount
    // paid. Allocations without a payment drop out in the join.
    detail.payments = books.all<InvoicePayment>(R"(
        SELECT a.payment_id, p.date, p.reference, a.amount_cents, p.stripe_session_id IS NOT NULL AS from_stripe,
               p.voided_at IS NOT NULL AS voided
        FROM ar_allocations a JOIN customer_payments p ON p.id = a.payment_id
        WHERE a.invoice_id = ?1 ORDER BY p.date, p.id, a.id)",
                                                id);
    // Both kinds share the invoices table, so the id alone wouldn't tell the subledger which one
    // is meant.
    const auto kind = detail.invoice.is_credit ? subledger::Kind::credit : subledger::Kind::invoice;
    detail.applications = subledger::applications(books, subledger::receivables, {kind, id});
    return detail;
}

std::vector<InvoiceSummary> list(db::Connection& books, std::optional<RowId> customer_id,
                                 std::optional<subledger::Listing> show) {
    const auto listing = show.value_or(subledger::Listing::all);
    const auto where = fmt::format("WHERE {} ", subledger::listed(listing, "i"));
    // The order by id settles ties: the stable sort below puts the newest dates first and keeps
    // this order within a day. Sorting by date with an unstable sort would lose it.
    const auto order = fmt::format("ORDER BY i.id {}", subledger::newest_first(listing));
    auto found = customer_id ? books.all<InvoiceSummary>(select_invoices + where + "AND i.customer_id = ?1 " + order,
                                                         *customer_id)
                             : books.all<InvoiceSummary>(select_invoices + where + order);
    // Sorted here, because SQLite would copy every one of these wide rows to do it.
    std::ranges::stable_sort(found, std::greater{}, &InvoiceSummary::invoice_date);
    for (auto& invoice : found) {
        work_out_figures(invoice);
    }
    return found;
}

// The status is part of the DELETE, so no separate check is needed. An unknown id and a posted
// invoice both match no row and get the same message.
void delete_draft(db::Connection& books, RowId id) {
    require(books.execute("DELETE FROM invoices WHERE id = ?1 AND status = 'draft'", id) > 0,
            "Only a draft can be deleted. Void a posted invoice instead.");
}

InvoiceDetail void_invoice(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    const auto invoice = get_summary(books, id);
    // An invoice that is already voided reads as voided here, not posted, so it can't be reversed
    // twice.
    require(invoice.status == DocumentStatus::posted, "Only a posted invoice can be voided.");
    // Otherwise payments would stay applied to an invoice that no longer stands.
    require(invoice.paid_cents.is_zero(), "Payments or credit notes have been applied. "
                                          "Remove those applications (or void the payments or refunds) first.");
    require(invoice.journal_entry_id.has_value(), "This invoice has no journal entry to reverse.");
    ledger::void_document(books, "invoices", id, ledger::Source::invoice_void);
    transaction.commit();
    // Read again after the commit, so that the caller gets the new status and not the summary from
    // before.
    return get(books, id);
}

} // namespace quorin::sales::invoices
