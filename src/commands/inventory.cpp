/*
 * Binds the commands for inventory items, purchases and counts, all on the open books and under
 * the inventory module.
 */
#include "commands/areas.h"
#include "db/dates.h"
#include "inventory/counts.h"
#include "inventory/items.h"
#include "inventory/purchases.h"

namespace quorin::commands {

void add_inventory_commands(Table& table) {
    // Names the module in one place. A command added below with plain `on_books` would be bound
    // without it.
    const auto gated = [](auto function) { return on_books(Module::inventory, function); };

    table.add("list_inventory_items", {}, gated(inventory::list_items));
    table.add("save_inventory_item", {"item"}, gated(inventory::save_item));
    table.add("inventory_purchases", {"from", "to"}, gated(inventory::purchases));

    table.add("list_inventory_counts", {}, gated(inventory::list_counts));
    table.add("get_inventory_count", {"id"}, gated(inventory::get_count));
    table.add("save_inventory_count", {"count", "post"}, gated(inventory::save_count));
    table.add("void_inventory_count", {"id"}, gated(inventory::void_count));
    table.add("delete_inventory_count", {"id"}, gated(inventory::delete_count));
    table.add("readjust_inventory_count", {"id"}, gated(inventory::bring_up_to_count));
    // `book_value` is given a checked date and not the request's text, so this lambda converts it
    // before the call.
    table.add("inventory_book_value", {"date"}, gated([](db::Connection& books, const std::string& date) {
                  return inventory::book_value(books, db::require_date(date));
              }));
}

} // namespace quorin::commands
