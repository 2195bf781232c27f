// Finds what an invoice names among the vendors and items on file. An exact number outranks the provider's opinion,
// which outranks a like name.
#pragma once

#include "inventory/items.h"
#include "scanning/extraction.h"

namespace quorin::scanning {

struct Match {
    RowId id;
    std::string by; ///< As the user reads it: "name".
};

std::optional<Match> match_vendor(db::Connection& books, const ExtractedVendor& vendor);

struct ItemMatch {
    inventory::Item item;
    std::string by;
};

std::optional<ItemMatch> match_item(const std::vector<inventory::Item>& items, const ExtractedLine& line);

} // namespace quorin::scanning
