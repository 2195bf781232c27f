// A payment link: a page at Stripe where the customer pays what an invoice has owing, once.
#pragma once

#include "sales/invoices.h"
#include "sales/payment_entry.h"
#include "sales/stripe/client.h"

namespace quorin::sales::stripe {

struct PaymentLink {
    std::string id;
    std::string url;
};

/// The invoice, if a link can be made for it.
InvoiceSummary payable_invoice(db::Connection& books, RowId invoice_id);

PaymentLink create_link(const Client& client, const InvoiceSummary& invoice, std::string_view company_name);

/// Refuses when the invoice was voided or paid while the link was being made.
void store_payment_link(db::Connection& books, RowId invoice_id, const PaymentLink& link);

struct InvoiceLink {
    RowId invoice_id;
    std::string invoice_number; ///< Empty on a draft.
    std::string link_id;
};
QUORIN_RECORD(InvoiceLink, invoice_id, invoice_number, link_id)

/// A link stays on its invoice after it has been turned off.
std::optional<InvoiceLink> find_link(db::Connection& books, RowId invoice_id);

/// The links of the invoices that this payment, once recorded, has paid in full.
std::vector<InvoiceLink> settled_links(db::Connection& books, const PaymentInput& payment);

} // namespace quorin::sales::stripe
