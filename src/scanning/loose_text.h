// Makes sense of text as invoices print it.
#pragma once

#include "base/money.h"

#include <optional>
#include <string_view>

namespace quorin::scanning {

/// To the nearest cent: "$1,234.56", "CAD 5", "(12.50)", "$-12.50". A quantity is read the same way, into hundredths.
std::optional<Cents> parse_amount(const std::optional<std::string>& text);

/// Equal for two spellings of one name: "ABC Inc." and "abc". Empty when the name has no letter or digit.
std::string name_key(std::string_view name);

/// The nine digits that identify a business, without the account suffix of "123 456 789 RT0001".
std::optional<std::string> business_number(const std::optional<std::string>& tax_number);

/// As SQLite's NOCASE compares, which is how codes are kept unique.
bool equals_ignoring_case(std::string_view a, std::string_view b);

} // namespace quorin::scanning
