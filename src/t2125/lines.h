// Which line of form T2125, the business statement of a sole proprietor or partner, an account is reported on.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorin::t2125 {

/// Stands for a line, and leaves the account off the form: book amortization, say, which isn't deductible.
inline constexpr std::string_view left_off = "0000";

inline constexpr auto revenue_lines = std::to_array<std::string_view>({"8000", "8230"});
inline constexpr auto cost_of_sales_lines = std::to_array<std::string_view>({"8320", "8340", "8360", "8450", "8500"});
inline constexpr auto expense_lines = std::to_array<std::string_view>(
    {"8521", "8523", "8590", "8690", "8710", "8760", "8810", "8811", "8860", "8871", "8910",
     "8960", "9060", "9180", "9200", "9220", "9224", "9275", "9281", "9936", "9270"});

std::optional<std::string> line_for_gifi(std::string_view gifi_code);

/// The line chosen for the account, or else the one that follows from its GIFI code.
std::optional<std::string> effective_line(const std::optional<std::string>& chosen_line,
                                          const std::optional<std::string>& gifi_code);

} // namespace quorin::t2125
