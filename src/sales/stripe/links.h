// A payment link: a page at Stripe where the customer pays what an invoice has owing, once.
#pragma once

#include "sales/invoices.h"
#include "sales/stripe/client.h"

namespace quorin::sales::stripe {

struct PaymentLink {
    std::string id;
    std::string url;
    Cents amount_cents; ///< What it asks for: the balance when it was made.
};

/// The invoice, if a link can be made for it.
InvoiceSummary payable_invoice(db::Connection& books, RowId invoice_id);

/// The link and its payment say which books and invoice they are for, so that they can be found at Stripe.
PaymentLink create_link(const Client& client, const InvoiceSummary& invoice, std::string_view company_name,
                        const std::string& books_id);

/// Refuses when the invoice was voided or paid while the link was being made. The link replaces the invoice's own, and
/// the one it replaces is then due to be turned off.
void store_payment_link(db::Connection& books, RowId invoice_id, const PaymentLink& link);

/// A link that may still take a payment. Its address stays on the invoice after it has been turned off.
struct OpenLink {
    RowId invoice_id;
    std::string invoice_number;
    std::string customer_name;
    std::string link_id;
    Cents amount_cents;
    bool is_current;     ///< The invoice's own link, and not one that a new link replaced.
    bool is_due;         ///< To be turned off: it was replaced, or it asks for more than the invoice owes now.
    bool invoice_voided; ///< Which is why it is due.
};
QUORIN_RECORD(OpenLink, invoice_id, invoice_number, customer_name, link_id, amount_cents, is_current, is_due,
              invoice_voided)

std::vector<OpenLink> open_links(db::Connection& books);
std::vector<OpenLink> open_links(db::Connection& books, const std::vector<RowId>& invoice_ids);

/// The ids of the open links that are due to be turned off, in the order of `open_links`.
std::vector<std::string> due_link_ids(db::Connection& books);

/// A link that was made for the invoice but couldn't be stored on it, and couldn't be turned off either. It is due to
/// be turned off.
void follow_link(db::Connection& books, RowId invoice_id, const PaymentLink& link);

/// Once it has been turned off and what it took is recorded.
void close_link(db::Connection& books, const std::string& link_id);

} // namespace quorin::sales::stripe
