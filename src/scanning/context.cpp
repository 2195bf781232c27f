#include "scanning/context.h"

#include "base/json_codec.h"
#include "ledger/accounts.h"
#include "modules/modules.h"

namespace quorin::scanning {
namespace {

/// The user pays by the length of the prompt, so a large catalogue is cut down to what was bought most recently.
constexpr std::int64_t most_items = 2000;

std::vector<ContextItem> recent_items(db::Connection& books) {
    // Bill lines have no index by item, so the dates of all items are found in one pass.
    return books.all<ContextItem>(R"(
        SELECT id, sku, name FROM inventory_items
        LEFT JOIN (SELECT l.item_id, MAX(b.bill_date) AS last_billed
                   FROM bill_lines l JOIN bills b ON b.id = l.bill_id
                   WHERE l.item_id IS NOT NULL GROUP BY l.item_id) ON item_id = id
        WHERE is_active = 1
        ORDER BY last_billed DESC, id DESC LIMIT ?1)",
                                  most_items);
}

template <class T>
std::string tagged(std::string_view tag, const T& value) {
    return fmt::format("<{0}>\n{1}\n</{0}>", tag, json::to_text(value));
}

} // namespace

std::vector<ContextVendor> load_vendors(db::Connection& books) {
    return books.all<ContextVendor>("SELECT id, name, tax_number, city FROM vendors ORDER BY id");
}

ScanContext load_context(db::Connection& books) {
    return {
        .company = books.find<ContextCompany>("SELECT name, province FROM company_info WHERE id = 1")
                       .value_or(ContextCompany{}),
        .vendors = load_vendors(books),
        .items = modules::inventory_enabled(books) ? recent_items(books) : std::vector<ContextItem>{},
        .accounts = books.all<ContextAccount>(R"(
            SELECT id, number, name, type FROM accounts
            WHERE is_active = 1 AND type IN ('asset', 'cost_of_sales', 'expense') AND number <> ?1 ORDER BY number)",
                                              ledger::account_number::payables),
    };
}

std::string company_context(const ScanContext& context) {
    return fmt::format("{}\n{}\n{}\n{}", tagged("company", context.company), tagged("vendors", context.vendors),
                       tagged("items", context.items), tagged("accounts", context.accounts));
}

} // namespace quorin::scanning
