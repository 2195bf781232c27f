// What a provider is asked to read from an invoice. Only its shape is checked here: any value in it may be wrong.
#pragma once

#include "base/json.h"
#include "base/record.h"

namespace quorin::scanning {

struct ExtractedVendor {
    std::optional<RowId> matched_vendor_id;
    std::string name;
    std::optional<std::string> address_line1;
    std::optional<std::string> address_line2;
    std::optional<std::string> city;
    std::optional<std::string> province;
    std::optional<std::string> postal_code;
    std::optional<std::string> phone;
    std::optional<std::string> email;
    std::optional<std::string> tax_number;
    std::optional<std::int64_t> terms_days;
};
QUORIN_SNAKE_CASE_RECORD(ExtractedVendor, matched_vendor_id, name, address_line1, address_line2, city, province,
                         postal_code, phone, email, tax_number, terms_days)

struct ExtractedLine {
    std::string description;
    std::optional<std::string> product_code;
    std::optional<std::string> quantity;
    std::string amount; ///< Before GST/HST. Figures travel as text, so that none becomes a floating-point number.
    bool gst_hst_applies;
    bool is_inventory;
    std::optional<RowId> matched_item_id;
    std::optional<RowId> account_id;
};
QUORIN_SNAKE_CASE_RECORD(ExtractedLine, description, product_code, quantity, amount, gst_hst_applies, is_inventory,
                         matched_item_id, account_id)

struct Extraction {
    ExtractedVendor vendor;
    bool is_credit_note; ///< Its amounts are positive all the same.
    std::optional<std::string> invoice_number;
    std::optional<std::string> invoice_date;
    std::optional<std::string> due_date;
    std::optional<std::string> currency;
    std::vector<ExtractedLine> lines;
    std::optional<std::string> subtotal;
    std::optional<std::string> gst_hst_total;
    std::optional<std::string> other_tax_total; ///< PST, RST or QST.
    std::optional<std::string> total;
    std::string notes;
};
QUORIN_SNAKE_CASE_RECORD(Extraction, vendor, is_credit_note, invoice_number, invoice_date, due_date, currency, lines,
                         subtotal, gst_hst_total, other_tax_total, total, notes)

/// The strict JSON Schema of an `Extraction`: every member is required, and one that may be empty may be null.
json::Value extraction_schema();
/// Of a schema that allows a value or null, the value's schema; null for any other schema.
const json::Value* nullable_inner(const json::Value& schema);
/// By key, as every object of a request is written.
json::Object sorted(json::Object members);

Extraction parse_answer(std::string_view answer, std::string_view provider_name);

} // namespace quorin::scanning
