/*
 * Reports what was bought in a period, by item and by vendor, with cost of sales lines that name
 * no item as one figure. One query sums per item and vendor, and its rows are folded into items
 * whose totals then give the average cost. Credit notes count as negative throughout.
 */
#include "inventory/purchases.h"

#include "inventory/items.h"
#include "reports/periods.h"

namespace quorin::inventory {
namespace {

std::vector<ItemPurchases> purchases_by_item(db::Connection& books, Date from, Date to) {
    std::vector<ItemPurchases> items;
    for (auto [vendor_id, vendor_name, quantity, cost, item] :
         books.rows<std::tuple<RowId, std::string, std::int64_t, Cents, ItemPurchases>>(R"(
        SELECT v.id, v.name, SUM(IIF(b.is_credit, -1, 1) * COALESCE(l.quantity, 0)),
               SUM(IIF(b.is_credit, -l.amount_cents, l.amount_cents)), i.id AS item_id, i.sku, i.name, i.category
        FROM effective_bills b
        JOIN bill_lines l ON l.bill_id = b.id
        JOIN inventory_items i ON i.id = l.item_id
        JOIN vendors v ON v.id = b.vendor_id
        WHERE b.bill_date BETWEEN ?1 AND ?2
        GROUP BY i.id, v.id ORDER BY i.name COLLATE NOCASE, i.id, v.name COLLATE NOCASE)",
                                                                                        from, to)) {
        // This test needs the rows of an item to be adjacent. The query orders by id after name,
        // so two items of the same name don't mix.
        if (items.empty() || items.back().item_id != item.item_id) {
            items.push_back(std::move(item));
        }
        auto& current = items.back();
        current.quantity = checked::add(current.quantity, quantity);
        current.cost_cents += cost;
        current.vendors.push_back({vendor_id, std::move(vendor_name), quantity, cost});
    }
    for (auto& item : items) {
        // The average is taken over the totals, not over the vendors: 10 units for 50.00 and 5 for
        // 30.00 give 80.00 / 15, or 5.33. Credits that bring the quantity to zero or below leave
        // no average.
        item.average_unit_cost_cents = unit_cost(item.cost_cents, item.quantity);
    }
    return items;
}

} // namespace

PurchasesReport purchases(db::Connection& books, const std::string& from, const std::string& to) {
    const auto period = reports::require_period(from, to);
    PurchasesReport report{period.from, period.to};
    report.items = purchases_by_item(books, report.from, report.to);
    report.item_total_cents = money::sum(report.items, &ItemPurchases::cost_cents);
    // The account type matters only here: a line with an item is in the item total whatever its
    // account. COALESCE turns the null sum of a period without such lines into zero.
    report.not_itemized_cents = books.one<Cents>(R"(
        SELECT COALESCE(SUM(IIF(b.is_credit, -l.amount_cents, l.amount_cents)), 0)
        FROM effective_bills b JOIN bill_lines l ON l.bill_id = b.id JOIN accounts a ON a.id = l.account_id
        WHERE b.bill_date BETWEEN ?1 AND ?2 AND l.item_id IS NULL AND a.type = 'cost_of_sales')",
                                                 report.from, report.to);
    return report;
}

} // namespace quorin::inventory
