// The products bought for resale. An item is never deleted; one that is no longer bought is made inactive.
#pragma once

#include "db/connection.h"

namespace quorin::inventory {

struct Item {
    std::optional<RowId> id;
    std::optional<std::string> sku;
    std::string name;
    std::optional<std::string> category;
    std::optional<RowId> account_id; ///< Suggested on bill lines.
    bool is_active;
};
QUORIN_RECORD(Item, id, sku, name, category, account_id, is_active)

struct ItemSummary {
    RowId id;
    std::optional<std::string> sku;
    std::string name;
    std::optional<std::string> category;
    std::optional<RowId> account_id;
    bool is_active;
    std::optional<Cents> last_unit_cost_cents;
    std::optional<Date> last_purchased;
};
QUORIN_RECORD(ItemSummary, id, sku, name, category, account_id, is_active, last_unit_cost_cents, last_purchased)

/// Active items first, then by name.
std::vector<ItemSummary> list_items(db::Connection& books);

RowId save_item(db::Connection& books, Item item);

/// What one whole unit cost, to the nearest cent; nothing unless the quantity is above zero.
std::optional<Cents> unit_cost(Cents cost, std::int64_t quantity_hundredths);

} // namespace quorin::inventory
