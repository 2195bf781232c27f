/*
 * Looks for the vendor and the item that an extracted invoice refers to, by trying tests in order
 * of trust and taking the first row that passes. The id suggested by the provider is searched for
 * among the given rows, so one that doesn't exist falls through to the comparison of names.
 * Without a match the result is empty.
 */
#include "scanning/matching.h"

#include "base/text.h"
#include "scanning/context.h"
#include "scanning/loose_text.h"

#include <algorithm>

namespace quorin::scanning {
namespace {

// Points into rows, which must outlive the result. Where several rows pass, the earliest wins; for
// vendors, loaded by id, that is the lowest id.
template <class Row, class Test>
const Row* first_of(const std::vector<Row>& rows, Test test) {
    const auto found = std::ranges::find_if(rows, test);
    return found != rows.end() ? &*found : nullptr;
}

} // namespace

std::optional<Match> match_vendor(db::Connection& books, const ExtractedVendor& vendor) {
    const auto vendors = load_vendors(books);
    const auto number = business_number(vendor.tax_number);
    const auto key = name_key(vendor.name);
    // Without the test of number, two missing numbers would compare equal and match. Only the
    // first nine digits count, so "123456789 RT0001" and "123456789RT0002" match.
    const auto has_number = [&](const auto& row) { return number && business_number(row.tax_number) == number; };
    const auto was_chosen = [&](const auto& row) { return row.id == vendor.matched_vendor_id; };
    const auto has_name = [&](const auto& row) { return !key.empty() && name_key(row.name) == key; };

    if (const auto* row = first_of(vendors, has_number)) {
        return Match{row->id, "GST/HST number"};
    }
    const auto* chosen = first_of(vendors, was_chosen);
    // The provider's choice is reported as "name" too.
    if (const auto* row = chosen != nullptr ? chosen : first_of(vendors, has_name)) {
        return Match{row->id, "name"};
    }
    return std::nullopt;
}

std::optional<ItemMatch> match_item(const std::vector<inventory::Item>& items, const ExtractedLine& line) {
    const auto code = text::trim_optional(line.product_code);
    const auto name = text::trim(line.description);
    const auto has_code = [&](const auto& item) { return code && item.sku && equals_ignoring_case(*item.sku, *code); };
    const auto was_chosen = [&](const auto& item) { return item.id == line.matched_item_id; };
    // Stricter than the vendors' name_key: "Blue Mug" matches "blue mug", but not "Blue-Mug".
    const auto has_name = [&](const auto& item) { return equals_ignoring_case(text::trim(item.name), name); };

    if (const auto* item = first_of(items, has_code)) {
        return ItemMatch{*item, "product code"};
    }
    const auto* chosen = first_of(items, was_chosen);
    if (const auto* item = chosen != nullptr ? chosen : first_of(items, has_name)) {
        return ItemMatch{*item, "name"};
    }
    return std::nullopt;
}

} // namespace quorin::scanning
