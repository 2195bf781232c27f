// What the text of a cell means, in a file that another program exported.
#pragma once

#include "base/date.h"
#include "base/money.h"

namespace quorin::quickbooks::sheet {

/// The raw bytes of a CSV field as text: valid UTF-8, trimmed, without a stray byte-order mark.
std::string field_text(std::string_view bytes);

/// The form in which names are compared: single-spaced and in lower case.
std::string normalize(std::string_view text);

/// 03/04/25, before it is known which number is the month.
struct NumericDate {
    int first;
    int second;
    int year;
};
std::optional<NumericDate> split_numeric_date(std::string_view text);

/// "2025-03-04", "03/04/2025", "Mar 4, 2025" or "4 March 2025", in the years 1900 to 2200.
std::optional<Date> parse_date(std::string_view text, bool month_first);

/// "$1,234.56", "(1,234.56)", "1,234.56-" or "1.5e3". Half a cent goes to the even one.
std::optional<Cents> parse_amount(std::string_view text);

} // namespace quorin::quickbooks::sheet
