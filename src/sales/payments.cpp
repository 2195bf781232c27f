/*
 * Reads recorded payments and refunds, and voids them. One shared SELECT serves both the single
 * lookup and the list, so the status and the unapplied amount are worked out the same way in each.
 * Voiding checks the current status, hands the work to the ledger, and rereads the record after
 * the commit to return it.
 */
#include "sales/payments.h"

namespace quorin::sales::payments {
namespace {

// Callers append their own WHERE or ORDER BY, so the text must end in a space. A voided row shows
// 0 unapplied; otherwise a payment of 100.00 with 70.00 allocated shows 30.00. Refunds are summed
// by refund_id, as they stand on the receiving side of an allocation. COALESCE matters because SUM
// over no rows is NULL, which would make the whole difference NULL.
const std::string select_payments = R"(
    SELECT p.id, p.customer_id, c.name AS customer_name, p.date, p.account_id, a.name AS account_name, p.reference,
           p.memo, p.amount_cents, p.fee_cents, p.is_refund, p.stripe_session_id IS NOT NULL AS from_stripe,
           IIF(p.voided_at IS NULL, 'posted', 'voided') AS status, p.journal_entry_id,
           IIF(p.voided_at IS NOT NULL, 0, p.amount_cents - IIF(p.is_refund,
               (SELECT COALESCE(SUM(amount_cents), 0) FROM effective_ar_allocations WHERE refund_id = p.id),
               (SELECT COALESCE(SUM(amount_cents), 0) FROM effective_ar_allocations WHERE payment_id = p.id))
           ) AS unapplied_cents
    FROM customer_payments p
    CROSS JOIN customers c ON c.id = p.customer_id
    CROSS JOIN accounts a ON a.id = p.account_id )";

CustomerPaymentSummary get_summary(db::Connection& books, RowId id) {
    return required(books.find<CustomerPaymentSummary>(select_payments + "WHERE p.id = ?1", id), "Payment not found.");
}

} // namespace

CustomerPaymentDetail get(db::Connection& books, RowId id) {
    CustomerPaymentDetail detail{get_summary(books, id)};
    // The inner join drops allocations that have no invoice.
    detail.invoices = books.all<PaidInvoice>(R"(
        SELECT a.invoice_id, i.invoice_number, i.invoice_date, a.amount_cents
        FROM effective_ar_allocations a JOIN invoices i ON i.id = a.invoice_id
        WHERE a.payment_id = ?1 ORDER BY i.invoice_date, i.id, a.id)",
                                             id);
    const auto kind = detail.payment.is_refund ? subledger::Kind::refund : subledger::Kind::payment;
    detail.applications = subledger::applications(books, subledger::receivables, {kind, id});
    return detail;
}

// The id settles the order among payments of the same date, so the list doesn't shuffle between
// calls.
std::vector<CustomerPaymentSummary> list(db::Connection& books, std::optional<RowId> customer_id) {
    const std::string latest_first = "ORDER BY p.date DESC, p.id DESC";
    return customer_id ? books.all<CustomerPaymentSummary>(select_payments + "WHERE p.customer_id = ?1 " + latest_first,
                                                           *customer_id)
                       : books.all<CustomerPaymentSummary>(select_payments + latest_first);
}

CustomerPaymentDetail void_payment(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    // Payments and refunds share the table, so this serves both. An unknown id is refused inside
    // get_summary, and a second void is stopped here before it reaches the ledger.
    require(get_summary(books, id).status != ledger::DocumentStatus::voided, "This has already been voided.");
    ledger::void_document(books, "customer_payments", id, ledger::Source::customer_payment_void);
    transaction.commit();
    return get(books, id);
}

} // namespace quorin::sales::payments
