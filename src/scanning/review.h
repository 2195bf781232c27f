// The bill that a scan proposes. What the provider got wrong becomes a warning or a blank; nothing is written.
#pragma once

#include "inventory/items.h"
#include "payables/vendors.h"
#include "scanning/client.h"

namespace quorin::scanning {

struct VendorMatch {
    std::optional<RowId> existing_id;
    payables::vendors::Vendor new_vendor; ///< As printed on the invoice, in case the user turns the match down.
    std::optional<std::string> existing_name;
    std::optional<std::string> matched_by;
};
QUORIN_RECORD(VendorMatch, existing_id, new_vendor, existing_name, matched_by)

struct ScanLine {
    std::string description;
    std::optional<RowId> account_id;
    Cents amount_cents;
    std::optional<RowId> tax_code_id;
    std::optional<Cents> tax_cents;       ///< Nothing when it follows from the tax code.
    std::optional<std::int64_t> quantity; ///< In hundredths of a unit.
    bool is_inventory;
    std::optional<RowId> existing_item_id;
    std::optional<std::string> existing_item_name;
    std::optional<std::string> item_matched_by;
    std::optional<inventory::Item> new_item;
};
QUORIN_RECORD(ScanLine, description, account_id, amount_cents, tax_code_id, tax_cents, quantity, is_inventory,
              existing_item_id, existing_item_name, item_matched_by, new_item)

struct ScanReview {
    VendorMatch vendor;
    bool is_credit;
    std::optional<std::string> bill_number;
    Date bill_date;
    Date due_date;
    std::vector<ScanLine> lines;
    std::optional<Cents> invoice_subtotal_cents;
    std::optional<Cents> invoice_tax_cents;
    std::optional<Cents> invoice_total_cents;
    std::vector<std::string> warnings;
    std::string notes;
    ScanUsage usage;
};
QUORIN_RECORD(ScanReview, vendor, is_credit, bill_number, bill_date, due_date, lines, invoice_subtotal_cents,
              invoice_tax_cents, invoice_total_cents, warnings, notes, usage)

/// `today` stands in for an invoice date that can't be read.
ScanReview build_review(db::Connection& books, const Reading& reading, const std::string& today);

} // namespace quorin::scanning
