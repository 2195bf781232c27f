/*
 * Keeps the list of items and shows what each one last cost to buy. The listing reads the items,
 * scans the purchase lines once for the latest of each item, and matches the two in memory. Saving
 * trims the text first, so that the checks and the stored row see the same values, and the
 * presence of an id decides between insert and update.
 */
#include "inventory/items.h"

#include "base/text.h"
#include "payables/bill_lines.h"

#include <unordered_map>

namespace quorin::inventory {

std::vector<ItemSummary> list_items(db::Connection& books) {
    auto items = books.all<ItemSummary>("SELECT id, sku, name, category, account_id, is_active FROM inventory_items "
                                        "ORDER BY is_active DESC, name COLLATE NOCASE");

    // The lines of items alone are read, through their index, once. On one date the later line wins.
    struct Purchase {
        Date date;
        RowId line_id;
        Cents cost;
        std::int64_t quantity;
    };
    std::unordered_map<RowId, Purchase> last_purchases;
    // In SQLite, CROSS JOIN fixes the join order, so bill_lines is read first and the bills are
    // looked up from it. Credit notes and lines without a positive quantity give no purchase cost
    // per unit and are left out.
    for (const auto [item_id, date, line_id, cost, quantity] :
         books.rows<std::tuple<RowId, Date, RowId, Cents, std::int64_t>>(R"(
        SELECT l.item_id, b.bill_date, l.id, l.amount_cents, l.quantity
        FROM bill_lines l CROSS JOIN effective_bills b ON b.id = l.bill_id
        WHERE l.item_id IS NOT NULL AND l.quantity > 0 AND NOT b.is_credit)")) {
        if (auto& last = last_purchases[item_id]; std::tie(date, line_id) >= std::tie(last.date, last.line_id)) {
            last = {date, line_id, cost, quantity};
        }
    }

    for (auto& item : items) {
        if (const auto last = last_purchases.find(item.id); last != last_purchases.end()) {
            item.last_unit_cost_cents = unit_cost(last->second.cost, last->second.quantity);
            item.last_purchased = last->second.date;
        }
    }
    return items;
}

RowId save_item(db::Connection& books, Item item) {
    item.name = text::trim(item.name);
    item.sku = text::trim_optional(item.sku);
    item.category = text::trim_optional(item.category);
    require(!item.name.empty(), "Enter the item's name.");
    // A null code equals nothing in SQL, so items without one never clash. IS NOT also works for a
    // new item, whose null id differs from every stored one.
    if (const auto other = books.find<std::string>(
            "SELECT name FROM inventory_items WHERE sku = ?1 COLLATE NOCASE AND id IS NOT ?2", item.sku, item.id)) {
        refuse("Code {} is already used by {}.", *item.sku, *other);
    }
    if (item.account_id) {
        payables::bills::check_account(books, *item.account_id);
    }

    if (!item.id) {
        return books.insert("INSERT INTO inventory_items (sku, name, category, account_id, is_active) "
                            "VALUES (:sku, :name, :category, :account_id, :is_active)",
                            db::fields(item));
    }
    const auto changed = books.execute("UPDATE inventory_items SET sku = :sku, name = :name, category = :category, "
                                       "account_id = :account_id, is_active = :is_active WHERE id = :id",
                                       db::fields(item));
    require(changed > 0, "Item not found.");
    return *item.id;
}

std::optional<Cents> unit_cost(Cents cost, std::int64_t quantity_hundredths) {
    if (quantity_hundredths <= 0) {
        return std::nullopt;
    }
    // The quantity is in hundredths, hence the 100: 10.00 for 300 hundredths is 1000 * 100 / 300,
    // or 333 cents.
    return cost.scaled(100, quantity_hundredths, Rounding::half_away_from_zero);
}

} // namespace quorin::inventory
