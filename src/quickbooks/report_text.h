// QuickBooks' ways of writing things in a report.
#pragma once

#include "quickbooks/rows.h"

namespace quorin::quickbooks::reports {

/// "Total", "Total for Acme" or "Total Expenses".
bool is_total(std::string_view text);

struct NumberedName {
    std::optional<std::string> number;
    std::string name;
};

/// "1010 Chequing"
NumberedName split_number(std::string_view text);
/// The same, of the last account in "Expenses:6010 Office Supplies".
NumberedName split_leaf(std::string_view account);

/// The first number of at least seven digits in "Phone: (902) 555-0100 Fax: …".
std::optional<std::string> clean_phone(std::string_view text);

/// Takes the city, province and postal code out of an address that is all in one cell.
void split_address(Address& address);

/// The days in "Net 15" or "Due on receipt", or else 30.
std::int64_t terms_days(std::string_view terms);

struct DateOrder {
    bool month_first;
    bool is_ambiguous; ///< No date decided it, or they contradict each other.
};

/// Dates are day/month/year unless one of them proves otherwise.
DateOrder detect_date_order(const std::vector<std::string_view>& cells);

} // namespace quorin::quickbooks::reports
