/*
 * Turns a checked scan into a bill, creating the vendor and items it asks for on the way.
 * create_bill_from_scan runs everything in one transaction: the vendor first, then the items as
 * the lines are built, then the bill that refers to both, and last the attachment, which needs the
 * bill's id. A refusal at any step leaves none of them behind.
 */
#include "scanning/accept.h"

#include "base/text.h"
#include "modules/modules.h"
#include "payables/bill_saving.h"
#include "scanning/loose_text.h"

#include <algorithm>
#include <map>

namespace quorin::scanning {
namespace {

namespace bills = payables::bills;
namespace vendors = payables::vendors;

RowId vendor_id_for(db::Connection& books, const ScanAccept& scan) {
    if (scan.existing_vendor_id) {
        // Looked up instead of used as given, so the id comes from the vendor's own record.
        return *vendors::get(books, *scan.existing_vendor_id).id;
    }
    auto vendor = required(scan.new_vendor, "Choose the vendor, or add them as a new vendor.");
    // Without an id the vendor is saved as a new one, whatever id came with the scan.
    vendor.id.reset();
    vendor.is_active = true;
    return on_labelled("New vendor", [&] { return vendors::save(books, vendor); });
}

/// Equal for lines that ask for the same new item. One item's code can read like another's name, so the kinds differ.
std::string item_key(const inventory::Item& item) {
    // The code wins over the name, trimmed and in lower case: "AB-1" and " ab-1 " both give "code
    // ab-1".
    if (const auto sku = text::trim_optional(item.sku)) {
        return "code " + text::to_lower(*sku);
    }
    // A name whose key comes out empty is compared as typed, or all such names would count as one
    // item.
    const auto key = name_key(item.name);
    return "name " + (key.empty() ? text::trim(item.name) : key);
}

std::vector<bills::BillLineInput> bill_lines(db::Connection& books, const std::vector<AcceptLine>& accepted) {
    std::map<std::string, RowId> created;
    std::vector<bills::BillLineInput> lines;
    for (const auto& line : accepted) {
        auto item_id = line.existing_item_id;
        if (!item_id && line.new_item) {
            auto item = *line.new_item;
            item.id.reset();
            item.is_active = true;
            const auto [entry, is_first] = created.try_emplace(item_key(item));
            if (is_first) {
                entry->second = on_labelled(fmt::format("Line {}, new item", lines.size() + 1),
                                            [&] { return inventory::save_item(books, item); });
            }
            item_id = entry->second;
        }
        lines.push_back({.account_id = line.account_id,
                         .description = line.description,
                         .quantity = item_id ? line.quantity : std::nullopt,
                         .amount_cents = line.amount_cents,
                         .tax_code_id = line.tax_code_id,
                         .tax_cents = line.tax_cents,
                         .item_id = item_id});
    }
    return lines;
}

} // namespace

RowId create_bill_from_scan(db::Connection& books, const ScanAccept& scan) {
    // Comes before the transaction, so a file refused here costs no writes.
    bills::decode_attachment(scan.attachment);
    db::Transaction transaction{books};
    const auto vendor_id = vendor_id_for(books, scan);
    // A new vendor may already be saved by now; without the commit it is undone too.
    require(modules::inventory_enabled(books) ||
                std::ranges::none_of(scan.lines, [](const AcceptLine& line) { return line.new_item.has_value(); }),
            "Inventory is turned off for this company, so new items can't be added.");
    const bills::BillInput draft{.vendor_id = vendor_id,
                                 .bill_number = scan.bill_number,
                                 .bill_date = scan.bill_date,
                                 .due_date = scan.is_credit ? scan.bill_date : scan.due_date,
                                 .memo = scan.memo,
                                 .is_credit = scan.is_credit,
                                 .lines = bill_lines(books, scan.lines)};
    const auto id = bills::save(books, draft, false);
    bills::set_attachment(books, id, scan.attachment);
    transaction.commit();
    return id;
}

} // namespace quorin::scanning
