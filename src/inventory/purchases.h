// What was bought of each item in a period: from posted bills, before tax, less credit notes.
#pragma once

#include "db/connection.h"

namespace quorin::inventory {

struct VendorPurchases {
    RowId vendor_id;
    std::string vendor_name;
    std::int64_t quantity; ///< In hundredths of a unit.
    Cents cost_cents;
};
QUORIN_RECORD(VendorPurchases, vendor_id, vendor_name, quantity, cost_cents)

struct ItemPurchases {
    RowId item_id;
    std::optional<std::string> sku;
    std::string name;
    std::optional<std::string> category;
    std::int64_t quantity;
    Cents cost_cents;
    std::optional<Cents> average_unit_cost_cents;
    std::vector<VendorPurchases> vendors;
};
QUORIN_RECORD(ItemPurchases, item_id, sku, name, category, quantity, cost_cents, average_unit_cost_cents, vendors)

struct PurchasesReport {
    Date from;
    Date to;
    std::vector<ItemPurchases> items;
    Cents item_total_cents;
    Cents not_itemized_cents; ///< Cost of sales on lines without an item, such as freight.
};
QUORIN_RECORD(PurchasesReport, from, to, items, item_total_cents, not_itemized_cents)

PurchasesReport purchases(db::Connection& books, const std::string& from, const std::string& to);

} // namespace quorin::inventory
