/*
 * Puts the sales commands in the table: customers, invoices, payments, credits and the Stripe
 * connection. Those that work on the books alone go through on_sales, and those that also reach
 * Stripe, its key or the invoice settings take the whole state. Argument keys stand in the order
 * of the function's parameters.
 */
#include "commands/areas.h"
#include "commands/stripe.h"
#include "sales/aging.h"
#include "sales/allocations.h"
#include "sales/invoice_entry.h"
#include "sales/invoices.h"
#include "sales/opening.h"
#include "sales/payment_entry.h"
#include "sales/payments.h"
#include "sales/statement.h"

namespace quorin::commands {

void add_sales_commands(Table& table) {
    // Ties Module::sales to the function in one place, so that an entry below can't leave it out.
    const auto on_sales = [](auto function) { return on_books(Module::sales, function); };

    table.add("list_customers", {"today"}, on_sales(sales::customers::list));
    table.add("get_customer", {"id"}, on_sales(sales::customers::get));
    table.add("save_customer", {"customer"}, on_sales(sales::customers::save));

    // The on_state commands name no module here: each builds a Company, whose constructor requires
    // the sales module.
    table.add("invoice_settings", {}, on_state(invoice_settings));
    table.add("save_invoice_settings", {"settings"}, on_state(save_invoice_settings));

    // The key is tried with a request to Stripe before it is stored, so one that Stripe refuses
    // leaves the old key in place.
    table.add("set_stripe_key", {"key"}, on_state(set_stripe_key));
    table.add("clear_stripe_key", {}, on_state(clear_stripe_key));
    // Payments taken by the invoice's current link are recorded first. With 100 owing and 40 just
    // found, the new link is made for 60; with 100 found, no link is made and the answer says why.
    table.add("create_payment_link", {"id"}, on_state(create_payment_link));
    table.add("sync_stripe_payments", {}, on_state(sync_stripe_payments));
    table.add("record_stripe_payment", {"paymentId", "customerId"}, on_state(record_stripe_payment));

    table.add("save_invoice", {"invoice", "post"}, on_sales(sales::invoices::save));
    table.add("get_invoice", {"id"}, on_sales(sales::invoices::get));
    table.add("list_invoices", {"customerId", "show"}, on_sales(sales::invoices::list));
    table.add("delete_invoice", {"id"}, on_sales(sales::invoices::delete_draft));
    // What these and every other command do to the books turns off the payment links that then ask for more than is
    // owing. These three are where the user meets that, so their answers carry what was found at Stripe on the way.
    table.add("void_invoice", {"id"}, on_sales([](db::Connection& books, RowId id) {
                  // The void comes before the read, so the answer shows the invoice as voided. The
                  // list of notes starts empty, as nothing here contacts Stripe.
                  sales::invoices::void_invoice(books, id);
                  return sales::InvoiceChange{sales::invoices::get(books, id), {}};
              }));
    table.add("create_opening_receivables", {"accountId", "entries"}, on_sales(sales::invoices::create_opening));

    table.add("create_customer_payment", {"payment"},
              on_sales([](db::Connection& books, const sales::PaymentInput& payment) {
                  return sales::RecordedPayment{sales::payments::record(books, payment), {}};
              }));
    table.add("create_customer_refund", {"refund"}, on_sales(sales::payments::refund));
    table.add("get_customer_payment", {"id"}, on_sales(sales::payments::get));
    table.add("list_customer_payments", {"customerId"}, on_sales(sales::payments::list));
    table.add("void_customer_payment", {"id"}, on_sales(sales::payments::void_payment));

    table.add("apply_customer_credit", {"input"}, on_sales([](db::Connection& books, const sales::ApplyInput& input) {
                  sales::allocations::apply_credit(books, input);
                  // The answer holds nothing of the allocation itself, and the screen has to ask
                  // for the open items again to see it.
                  return sales::AppliedCredit{};
              }));
    table.add("remove_ar_allocation", {"id"}, on_sales(sales::allocations::remove));
    table.add("customer_open_items", {"customerId"}, on_sales(sales::aging::open_items));
    table.add("receivables_aging", {"asOf"}, on_sales(sales::aging::aging));
    table.add("customer_statement", {"customerId", "from", "to"}, on_sales(sales::customers::statement));
}

} // namespace quorin::commands
