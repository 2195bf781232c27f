/*
 * Fills books with customers, invoices and receipts, then times the sales commands on them at two
 * sizes and after a long settled history. sale and receipt build the inputs for both the fills and
 * the timed commands. Fixed ids in the commands count on new books numbering customers and
 * invoices from 1 in the order they are saved.
 */
#include "books.h"
#include "growth.h"
#include "ledger/accounts.h"
#include "paid_history.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/payment_entry.h"

namespace quorin::bench {
namespace {

// At 2,000 invoices this makes 100 customers. fill_sales needs at least twenty invoices, since
// with no customer the modulo by customer_count divides by zero.
constexpr int invoices_a_customer = 20;

// Both lines are copies of one, so a single account lookup serves the two.
sales::InvoiceInput sale(db::Connection& books, RowId customer_id, Date date) {
    const sales::InvoiceLineInput line{ledger::account_id_by_number(books, "4000"), "Consulting", 250, 85'00_cents, 1};
    return {{}, customer_id, date.iso(), date.plus_days(30).iso(), "Monthly work", false, {line, line}};
}

// Carries a single allocation, so each receipt pays one invoice, which must already be saved for
// its id to be known.
sales::PaymentInput receipt(db::Connection& books, RowId customer_id, Date date, sales::Allocation paid) {
    return {customer_id, date.iso(), ledger::account_id_by_number(books, "1010"), {}, "e-Transfer", "", {paid}};
}

/// As many payments as invoices, over five years. Every fourth invoice is only part paid.
void fill_sales(db::Connection& books, int invoice_count) {
    const int customer_count = invoice_count / invoices_a_customer;
    db::Transaction transaction{books};
    for (int n = 1; n <= customer_count; ++n) {
        sales::customers::save(books, {.name = fmt::format("Customer {}", n), .is_active = true});
    }
    for (int n = 0; n < invoice_count; ++n) {
        const RowId customer_id = 1 + n % customer_count;
        // Of 2,000 invoices, n = 1,000 falls on day 912, which is 2024-07-01. The last lands on
        // 2026-12-30 at the latest, before the dates the lists and aging ask for. The product must
        // fit an int, which it does up to about 1.17 million invoices.
        const auto date = Date{2022, 1, 1}.plus_days(n * 5 * 365 / invoice_count);
        const auto id = sales::invoices::save(books, sale(books, customer_id, date), true);
        // Read back from the saved invoice, so that a full payment leaves nothing owing.
        const auto total = books.one<Cents>("SELECT total_cents FROM invoices WHERE id = ?1", id);
        // Goes by rounds of customers: with 100 of them, invoices 0 to 99 are part paid, 100 to
        // 399 are paid in full, and 400 starts again. Testing n % 4 instead would put all the
        // part-paid invoices on the same 25 customers.
        const bool part_paid = n / customer_count % 4 == 0;
        sales::payments::record(books, receipt(books, customer_id, date, {id, part_paid ? 100'00_cents : total}));
    }
    transaction.commit();
}

using SalesGrowth = Growth<fill_sales>;

const SalesGrowth customers{"sales/list customers", 15, 12, sending("list_customers", {{"today", "2026-12-31"}})};
const SalesGrowth invoices{"sales/list invoices", 15, 12, sending("list_invoices")};
const SalesGrowth aging{"sales/aging", 15, 12, sending("receivables_aging", {{"asOf", "2026-12-31"}})};
const Ratio customers_row{customers.large.name, trial_balance, 3};
const Ratio invoices_row{invoices.large.name, trial_balance, 3};
const Ratio aging_row{aging.large.name, trial_balance, 3};

// Needs at least 1,000 invoices in the smaller books, which also gives customer 7 some to state.
const SalesGrowth one_invoice{"sales/read an invoice", 300, 2, sending("get_invoice", {{"id", 1000}})};
const SalesGrowth statement{
    "sales/statement", 300, 2,
    sending("customer_statement", {{"customerId", 7}, {"from", "2026-01-01"}, {"to", "2026-12-31"}})};

// The invoice is built while the Work is made, which keeps its account lookup out of the Work. Its
// date in 2030 lies after everything in the fill.
const SalesGrowth posting{"sales/post an invoice", 100, 2, [](test::App& app) {
                              return command(app, "save_invoice",
                                             {{"invoice", sale(app.sql(), 1, {2030, 1, 15})}, {"post", true}});
                          }};
// Invoice 1 belongs to customer 1 and is from the first, part-paid round, so it has a balance that
// many payments of a cent can draw on.
const SalesGrowth paying{"sales/record a payment", 100, 2, [](test::App& app) {
                             return command(app, "create_customer_payment",
                                            {{"payment", receipt(app.sql(), 1, {2030, 1, 15}, {1, 1_cents})}});
                         }};

// Counting n from 0 and naming from 1 makes the name agree with the row id in new books.
void add_customer(db::Connection& books, int n) {
    sales::customers::save(books, {.name = fmt::format("Customer {}", n + 1), .is_active = true});
}

// The last parameter is there to match the signature SideWriter shares with the buying side. It
// goes unused, as sale sets no invoice number from it.
RowId post_sale(db::Connection& books, RowId customer_id, Date date, int) {
    return sales::invoices::save(books, sale(books, customer_id, date), true);
}

void receive(db::Connection& books, RowId customer_id, RowId invoice_id, Date date, Cents amount, int) {
    sales::payments::record(books, receipt(books, customer_id, date, {invoice_id, amount}));
}

// The selling side of the paid history. The functions are called through this object, so a change
// to one signature has to be made on the buying side as well.
const SideWriter selling{subledger::receivables, add_customer, post_sale, receive};

using AfterPaidHistory = AfterHistory<fill_paid_history<selling>>;

const AfterPaidHistory aging_after{"sales/aging", "settled", 30,
                                   sending("receivables_aging", {{"asOf", "2026-12-31"}})};
const AfterPaidHistory customers_after{"sales/list customers", "settled", 30,
                                       sending("list_customers", {{"today", "2026-12-31"}})};

/// What the Invoices screen asks for as it opens on its Unpaid tab.
Work opening_the_invoices(test::App& app) {
    // The commands form one Work, so the time is that of the whole screen, not of its slowest
    // list.
    return in_turn({command(app, "list_invoices", {{"show", "unpaid"}}),
                    command(app, "list_invoices", {{"show", "drafts"}}),
                    command(app, "list_invoices", {{"show", "linked"}}),
                    command(app, "list_customers", {{"today", "2026-12-31"}})});
}
const AfterPaidHistory invoices_screen{"sales/the Invoices screen's Unpaid tab", "settled", 30, opening_the_invoices};
/// What the screen asks of books with nothing unpaid or drafted, to tell them from books with no invoice at all.
const AfterPaidHistory any_invoice{"sales/whether there is any invoice", "settled", 30,
                                   sending("list_invoices", {{"show", "latest"}})};

/// Every paid invoice has a link and no other does, so this is the search alone, without a request.
Work checking_stripe(test::App& app) {
    // This setup runs before the Work is returned, so it is not part of it. An invoice without
    // allocations has a NULL sum, which equals no total, and so gets no link. Running the script
    // again on the same books marks the same paid invoices.
    app.sql().execute_script(R"(
        UPDATE invoice_settings SET stripe_key = 'sk_test_0', stripe_account_id = 1, stripe_fee_account_id = 1;
        UPDATE invoices SET stripe_link_id = 'plink_' || id
        WHERE total_cents = (SELECT SUM(amount_cents) FROM ar_allocations WHERE invoice_id = invoices.id))");
    return command(app, "sync_stripe_payments");
}
const SalesGrowth stripe{"sales/check Stripe", 15, 12, checking_stripe};

} // namespace
} // namespace quorin::bench
