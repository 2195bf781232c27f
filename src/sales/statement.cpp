/*
 * Builds one customer's account over a period from posted, unvoided invoices and credit notes and
 * unvoided payments and refunds. The query gathers documents up to the end date, and a single pass
 * over them gives the running, opening and closing balances. What is still open at the end date
 * comes separately from the subledger, sorted into aging buckets.
 */
#include "sales/statement.h"

#include "db/dates.h"

namespace quorin::sales::customers {
namespace {

/// From the first, without their running balance. Within a day, invoices and credit notes come before money.
std::vector<StatementLine> statement_lines(db::Connection& books, RowId customer_id, Date to) {
    // The inner query signs each amount by its effect on what the customer owes: invoices and
    // refunds are positive, credit notes and payments negative. The outer one splits that sign
    // into two columns, so a payment of 4000 becomes a charge of 0 and a credit of 4000.
    return books.all<StatementLine>(R"(
        SELECT date, kind, id, number, due_date, MAX(amount, 0) AS charge_cents, MAX(-amount, 0) AS credit_cents
        FROM (
            SELECT invoice_date AS date, 0 AS is_money, IIF(is_credit, 'credit', 'invoice') AS kind, id,
                   invoice_number AS number, IIF(is_credit, NULL, due_date) AS due_date,
                   IIF(is_credit, -total_cents, total_cents) AS amount
            FROM invoices WHERE customer_id = ?1 AND status = 'posted' AND voided_at IS NULL AND invoice_date <= ?2
            UNION ALL
            SELECT date, 1, IIF(is_refund, 'refund', 'payment'), id, NULLIF(reference, ''), NULL,
                   IIF(is_refund, amount_cents, -amount_cents)
            FROM customer_payments WHERE customer_id = ?1 AND voided_at IS NULL AND date <= ?2
        )
        ORDER BY date, is_money, id)",
                                    customer_id, to);
}

} // namespace

CustomerStatement statement(db::Connection& books, RowId customer_id, const std::string& from, const std::string& to) {
    constexpr std::string_view bad_dates = "Enter valid dates (YYYY-MM-DD).";
    CustomerStatement result{
        .from = db::require_date(from, bad_dates),
        .to = db::require_date(to, bad_dates),
        .bucket_labels = subledger::bucket_labels(),
    };
    require(result.from <= result.to, "The start date is after the end date.");
    result.customer = get(books, customer_id);

    // The lines must arrive in date order, since each balance builds on the one before. With an
    // invoice of 10000 and a payment of 4000 before the period, and an invoice of 2500 in it, the
    // opening balance is 6000, and the one line kept shows 8500, which is also the closing
    // balance.
    for (auto& line : statement_lines(books, customer_id, result.to)) {
        result.closing_balance_cents += line.charge_cents - line.credit_cents;
        line.balance_cents = result.closing_balance_cents;
        if (line.date < result.from) {
            result.opening_balance_cents = line.balance_cents;
        } else {
            result.lines.push_back(std::move(line));
        }
    }
    for (const auto& item : subledger::open_items(books, subledger::receivables, result.to, customer_id)) {
        result.buckets.at(subledger::age(item, result.to).bucket) += item.open_cents;
        result.open.push_back({item.kind, item.id, item.number, item.date, item.due_date, item.open_cents});
    }
    return result;
}

} // namespace quorin::sales::customers
