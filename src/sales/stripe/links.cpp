/*
 * Makes a Stripe payment link for what an invoice owes, and lists the links that may still take
 * money in stripe_open_links. payable_invoice vets the invoice, create_link talks to Stripe
 * without touching the books, and store_payment_link vets the invoice again before it writes. The
 * queries work out from the invoice's present state which links are current or due, so no flag has
 * to be kept up to date. A row leaves the list through close_link.
 */
#include "sales/stripe/links.h"

#include <set>

namespace quorin::sales::stripe {

InvoiceSummary payable_invoice(db::Connection& books, RowId invoice_id) {
    auto invoice = invoices::get(books, invoice_id).invoice;
    require(invoice.status == ledger::DocumentStatus::posted, "Post the invoice before adding a payment link.");
    // A credit note's balance is owed to the customer.
    require(!invoice.is_credit && invoice.balance_cents.is_positive(), "Nothing is owing on this invoice.");
    return invoice;
}

PaymentLink create_link(const Client& client, const InvoiceSummary& invoice, std::string_view company_name,
                        const std::string& books_id) {
    const auto number = invoice.invoice_number.value_or("");
    const auto product = fmt::format("Invoice {} from {}", number, company_name);

    // The price comes first because the link refers to it by id. Stripe takes the amount in whole
    // cents, so a balance of $123.45 goes as 12345, with a quantity of 1 below.
    const FormFields price_fields{
        {"currency", "cad"},
        {"unit_amount", std::to_string(invoice.balance_cents.count())},
        {"product_data[name]", product},
    };
    const auto price = client.post_form("/prices", price_fields);
    const auto* price_id = price["id"].string();
    require(price_id != nullptr, "Stripe didn't return a price.");

    // The limit of one completed session is what makes the link good for a single payment.
    // Metadata under payment_intent_data goes to the payment and the plain metadata to the link,
    // so either one can be traced back to the invoice.
    const FormFields link_fields{
        {"line_items[0][price]", *price_id},
        {"line_items[0][quantity]", "1"},
        {"restrictions[completed_sessions][limit]", "1"},
        {"inactive_message", fmt::format("Invoice {} has been paid. Thank you!", number)},
        {"after_completion[type]", "hosted_confirmation"},
        {"after_completion[hosted_confirmation][custom_message]",
         fmt::format("Thank you! Your payment for invoice {} has been received.", number)},
        {"payment_intent_data[description]", product},
        {"payment_intent_data[metadata][invoice_number]", number},
        {"payment_intent_data[metadata][books_id]", books_id},
        {"payment_intent_data[metadata][invoice_id]", std::to_string(invoice.id)},
        {"payment_intent_data[metadata][customer_id]", std::to_string(invoice.customer_id)},
        {"payment_intent_data[metadata][customer_name]", invoice.customer_name},
        {"metadata[invoice_number]", number},
        {"metadata[invoice_id]", std::to_string(invoice.id)},
        {"metadata[books_id]", books_id},
        {"metadata[customer_id]", std::to_string(invoice.customer_id)},
        {"metadata[customer_name]", invoice.customer_name},
        {"metadata[amount_cents]", std::to_string(invoice.balance_cents.count())},
    };
    const auto link = client.post_form("/payment_links", link_fields);
    const auto* id = link["id"].string();
    const auto* url = link["url"].string();
    // The address is printed on the invoice and in its QR code, so it is only ever a web address of Stripe's kind.
    require(id != nullptr && is_token(*id) && url != nullptr && is_payment_address(*url),
            "Stripe didn't return a payment link.");
    // The amount comes from the same summary as the price, so it matches what the link asks for
    // even if the balance in the books has changed since.
    return {*id, *url, invoice.balance_cents};
}

void store_payment_link(db::Connection& books, RowId invoice_id, const PaymentLink& link) {
    // Called for its refusals alone, before either write.
    payable_invoice(books, invoice_id);
    // Overwriting the id is what retires an older link: its row stays in stripe_open_links but no
    // longer matches the invoice, and so reads as due.
    books.execute("UPDATE invoices SET stripe_link_id = ?1, stripe_link_url = ?2 WHERE id = ?3", link.id, link.url,
                  invoice_id);
    books.execute("INSERT INTO stripe_open_links (link_id, invoice_id, amount_cents) VALUES (?1, ?2, ?3)", link.id,
                  invoice_id, link.amount_cents);
}

namespace {

// A voided invoice owes nothing.
const std::string select_open_links = R"(
    SELECT l.invoice_id, COALESCE(i.invoice_number, '') AS invoice_number, c.name AS customer_name, l.link_id,
           l.amount_cents, l.link_id IS i.stripe_link_id AS is_current,
           l.link_id IS NOT i.stripe_link_id OR i.status <> 'posted' OR i.voided_at IS NOT NULL
           OR l.amount_cents > i.total_cents - (SELECT COALESCE(SUM(amount_cents), 0) FROM effective_ar_allocations
                                                WHERE invoice_id = i.id) AS is_due,
           i.voided_at IS NOT NULL AS invoice_voided
    FROM stripe_open_links l JOIN invoices i ON i.id = l.invoice_id JOIN customers c ON c.id = i.customer_id )";

} // namespace

// With a $100.00 link on a $100.00 invoice, an allocation of $25.00 leaves $75.00 owing, and the
// link is due because it asks for more. One that asks for exactly what is left isn't due.
std::vector<OpenLink> open_links(db::Connection& books) {
    return books.all<OpenLink>(select_open_links + "ORDER BY l.invoice_id, l.rowid");
}

std::vector<std::string> due_link_ids(db::Connection& books) {
    return books.all<std::string>("SELECT link_id FROM (" + select_open_links +
                                  "ORDER BY l.invoice_id, l.rowid) WHERE is_due");
}

std::vector<OpenLink> open_links(db::Connection& books, const std::vector<RowId>& invoice_ids) {
    std::vector<OpenLink> links;
    // The set drops repeated ids, which would list the same links twice, and keeps the invoices in
    // ascending order, as in the overload above. No ids give an empty list without a query.
    for (const auto id : std::set(invoice_ids.begin(), invoice_ids.end())) {
        std::ranges::move(books.all<OpenLink>(select_open_links + "WHERE l.invoice_id = ?1 ORDER BY l.rowid", id),
                          std::back_inserter(links));
    }
    return links;
}

void follow_link(db::Connection& books, RowId invoice_id, const PaymentLink& link) {
    // The invoice's own link columns are left alone, so a link they don't hold comes out as due.
    // OR IGNORE passes over a row that would break a uniqueness rule instead of failing.
    books.execute("INSERT OR IGNORE INTO stripe_open_links (link_id, invoice_id, amount_cents) VALUES (?1, ?2, ?3)",
                  link.id, invoice_id, link.amount_cents);
}

void close_link(db::Connection& books, const std::string& link_id) {
    books.execute("DELETE FROM stripe_open_links WHERE link_id = ?1", link_id);
}

} // namespace quorin::sales::stripe
