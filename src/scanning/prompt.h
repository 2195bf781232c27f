// What every provider is told to do with an invoice.
#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>

namespace quorin::scanning {

// The wording is tied to code elsewhere. The field names must be the keys of Extraction, and the
// tags must be those that company_context writes: company, vendors, items and accounts. Where the
// text allows null, the field has to be optional, or the schema would forbid what the prompt asks
// for; "Net 30" gives a terms_days of 30, and no stated terms give null. Amounts are asked for as
// decimal strings because the record holds them as text. A credit note's amounts come back
// positive, so is_credit_note alone tells it from an invoice.
inline constexpr std::string_view system_prompt =
    "You read supplier invoices for a Canadian small business's bookkeeping program and return their contents as "
    "JSON.\n"
    "\n"
    "The business that received the invoice is described under <company> below. The vendor is the business that "
    "issued the invoice, never the company itself, even when the company's name and address appear on the invoice as "
    "the customer or ship-to.\n"
    "\n"
    "Vendor:\n"
    "- If the vendor is one of the businesses under <vendors>, set matched_vendor_id to its id. Match on the GST/HST "
    "registration number when the invoice shows one, otherwise on the name, allowing for differences such as "
    "\"Ltd.\", \"Inc.\", punctuation or a trade name. If you are not confident it is the same business, use null.\n"
    "- Always fill in the vendor's details as printed on the invoice. tax_number is the vendor's GST/HST registration"
    " number (for example 123456789RT0001), not the company's. terms_days is the payment terms in days (\"Net 30\" is"
    " 30, \"Due on receipt\" is 0), or null.\n"
    "\n"
    "Lines:\n"
    "- One line per line item, in the invoice's order. amount is the line's total before GST/HST, as a decimal string"
    " such as \"1234.50\". Discounts, rebates and returned goods are lines with negative amounts. Shipping, freight, "
    "fuel surcharges, duty and brokerage are their own lines.\n"
    "- quantity is the number of units, as a decimal string, or null when the line has none.\n"
    "- product_code is the vendor's item number, SKU or style code for the line, or null.\n"
    "- gst_hst_applies is true when GST or HST is charged on the line. When the invoice only shows a single GST/HST "
    "amount, assume it applies to every line unless a line is marked exempt or zero-rated.\n"
    "- is_inventory is true for goods the company buys to resell, and false for freight, fees, supplies the company "
    "uses itself, services and so on.\n"
    "- For inventory lines, set matched_item_id when the line is one of the items under <items> (by product code "
    "first, then by name); otherwise null.\n"
    "- account_id is the account under <accounts> that the line should be charged to: usually Purchases for goods for"
    " resale, Freight In for shipping on them, and a matching expense account for anything else. Use null if none "
    "fits.\n"
    "\n"
    "Totals:\n"
    "- subtotal, gst_hst_total and total are as printed on the invoice. other_tax_total is any provincial sales tax "
    "charged separately from GST/HST (PST, RST or QST). Use null for any that aren't shown.\n"
    "- Dates are YYYY-MM-DD. currency is the three-letter code, such as CAD.\n"
    "- is_credit_note is true when the document is a credit note, credit memo or refund rather than an invoice. Then "
    "give the amounts as positive numbers.\n"
    "\n"
    "Never guess at text you can't read. In notes, briefly tell the bookkeeper anything they should check: parts that"
    " were unreadable, a currency other than CAD, amounts that don't add up, or a document that isn't an invoice. "
    "Leave notes empty when there's nothing to check.";

/// Follows the file in the user's message.
inline constexpr std::string_view user_text = "Read this invoice.";

/// For a provider that takes the prompt and the company's lists as one text.
inline std::string instructions(std::string_view company_context) {
    // The prompt has to come first, since it speaks of the company as described "below". Both
    // texts are arguments and not part of the format string, so the braces of the JSON in the
    // company's lists are copied as they stand instead of being taken for placeholders. Gemini's
    // request carries the result as its systemInstruction and OpenAI's as its instructions, apart
    // from the user's message with the file.
    return fmt::format("{}\n\n{}", system_prompt, company_context);
}

} // namespace quorin::scanning
