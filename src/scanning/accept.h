// Saves a scan that the user has checked: its vendor, its items, a draft bill and the invoice file, or none of them.
#pragma once

#include "inventory/items.h"
#include "payables/attachments.h"
#include "payables/vendors.h"

namespace quorin::scanning {

struct AcceptLine {
    std::optional<RowId> account_id;
    std::string description;
    Cents amount_cents;
    std::optional<RowId> tax_code_id;
    std::optional<Cents> tax_cents;
    std::optional<std::int64_t> quantity; ///< In hundredths of a unit. Kept only with an item.
    std::optional<RowId> existing_item_id;
    std::optional<inventory::Item> new_item; ///< Ignored when there is an existing one.
};
QUORIN_RECORD(AcceptLine, account_id, description, amount_cents, tax_code_id, tax_cents, quantity, existing_item_id,
              new_item)
QUORIN_DEFAULTED(AcceptLine, description)

struct ScanAccept {
    std::optional<RowId> existing_vendor_id;
    std::optional<payables::vendors::Vendor> new_vendor; ///< Ignored when there is an existing one.
    bool is_credit;
    std::optional<std::string> bill_number;
    std::string bill_date;
    std::string due_date;
    std::string memo;
    std::vector<AcceptLine> lines;
    payables::bills::Attachment attachment;
};
QUORIN_RECORD(ScanAccept, existing_vendor_id, new_vendor, is_credit, bill_number, bill_date, due_date, memo, lines,
              attachment)
QUORIN_DEFAULTED(ScanAccept, memo)

RowId create_bill_from_scan(db::Connection& books, const ScanAccept& scan);

} // namespace quorin::scanning
