#include "sales/stripe/links.h"

namespace quorin::sales::stripe {

InvoiceSummary payable_invoice(db::Connection& books, RowId invoice_id) {
    auto invoice = invoices::get(books, invoice_id).invoice;
    require(invoice.status == ledger::DocumentStatus::posted, "Post the invoice before adding a payment link.");
    // A credit note's balance is owed to the customer.
    require(!invoice.is_credit && invoice.balance_cents.is_positive(), "Nothing is owing on this invoice.");
    return invoice;
}

PaymentLink create_link(const Client& client, const InvoiceSummary& invoice, std::string_view company_name) {
    const auto number = invoice.invoice_number.value_or("");
    const auto product = fmt::format("Invoice {} from {}", number, company_name);

    const FormFields price_fields{
        {"currency", "cad"},
        {"unit_amount", std::to_string(invoice.balance_cents.count())},
        {"product_data[name]", product},
    };
    const auto price = client.post_form("/prices", price_fields);
    const auto* price_id = price["id"].string();
    require(price_id != nullptr, "Stripe didn't return a price.");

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
        {"metadata[invoice_number]", number},
        {"metadata[invoice_id]", std::to_string(invoice.id)},
    };
    const auto link = client.post_form("/payment_links", link_fields);
    const auto* id = link["id"].string();
    const auto* url = link["url"].string();
    require(id != nullptr && is_token(*id) && url != nullptr, "Stripe didn't return a payment link.");
    return {*id, *url};
}

void store_payment_link(db::Connection& books, RowId invoice_id, const PaymentLink& link) {
    payable_invoice(books, invoice_id);
    books.execute("UPDATE invoices SET stripe_link_id = ?1, stripe_link_url = ?2 WHERE id = ?3", link.id, link.url,
                  invoice_id);
}

std::optional<InvoiceLink> find_link(db::Connection& books, RowId invoice_id) {
    return books.find<InvoiceLink>(R"(
        SELECT id AS invoice_id, COALESCE(invoice_number, '') AS invoice_number, stripe_link_id AS link_id
        FROM invoices WHERE id = ?1 AND stripe_link_id IS NOT NULL)",
                                   invoice_id);
}

std::vector<InvoiceLink> settled_links(db::Connection& books, const PaymentInput& payment) {
    std::vector<InvoiceLink> links;
    for (const auto& [invoice_id, amount] : payment.allocations) {
        auto link = amount.is_zero() ? std::nullopt : find_link(books, invoice_id);
        if (link && invoices::get(books, invoice_id).invoice.balance_cents.is_zero()) {
            links.push_back(std::move(*link));
        }
    }
    return links;
}

} // namespace quorin::sales::stripe
