/*
 * Adds two customers and three invoices that leave receivables in different states: one paid in
 * full, one past due and one not yet due. Each invoice is saved against an id from add_customer,
 * and the payment then uses the id and the stored total of the invoice it settles.
 */
#include "demo/samples.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "sales/invoices.h"
#include "sales/payment_entry.h"

namespace quorin::demo {
namespace {

using namespace sales;

RowId add_customer(const Store& store, std::string name, std::string contact, int terms_days) {
    return customers::save(store.books, {.name = std::move(name),
                                         .contact_name = std::move(contact),
                                         .city = "Halifax",
                                         .province = "NS",
                                         .default_account_id = store.account("4000"),
                                         .default_tax_code_id = store.tax_code_id,
                                         .terms_days = terms_days,
                                         .is_active = true});
}

// Units are whole here and passed on in hundredths, so 20 jackets become 2,000. The due day isn't
// worked out from the customer's terms: -40 to -25 repeats the 15 days given to add_customer, and
// a change to one has to be made in the other.
RowId add_invoice(const Store& store, RowId customer_id, int day, int due_day, std::string description,
                  std::int64_t units, Cents price) {
    const InvoiceLineInput line{store.account("4000"), std::move(description), units * 100, price, store.tax_code_id};
    return invoices::save(store.books,
                          {.customer_id = customer_id,
                           .invoice_date = store.relative_date(day),
                           .due_date = store.relative_date(due_day),
                           .lines = {line}},
                          true);
}

} // namespace

void add_invoices(const Store& store) {
    const auto tours = add_customer(store, "Halifax Harbour Tours", "Dana Whitlock", 15);
    const auto club = add_customer(store, "Dartmouth Rowing Club", "Casey Arsenault", 30);

    const auto paid = add_invoice(store, tours, -40, -25, "Staff rain jackets with embroidered logo", 20, 85'00_cents);
    // The amount is read back from the saved invoice, so the payment still covers it exactly if
    // the units, price or tax change.
    payments::record(store.books, {.customer_id = tours,
                                   .date = store.relative_date(-27),
                                   .account_id = store.account("1010"),
                                   .reference = "Cheque 4471",
                                   .allocations = {{paid, invoices::get(store.books, paid).invoice.total_cents}}});
    add_invoice(store, tours, -35, -20, "Flannel shirts for deckhands", 10, 45'00_cents);
    add_invoice(store, club, -12, 18, "Club flannel shirts", 30, 45'00_cents);
}

} // namespace quorin::demo
