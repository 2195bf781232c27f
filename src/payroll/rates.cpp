/*
 * Looks up the statutory figures compiled into the program, by year and then by province and pay
 * date. A year or province that isn't there is refused with a message, except in `find_rates`,
 * which returns null.
 */
#include "payroll/rates.h"

#include "all_years.h"

#include <algorithm>

namespace quorin::payroll {

std::span<const YearRates* const> supported_years() {
    return all_years;
}

const YearRates* find_rates(int year) {
    const auto found = std::ranges::find(all_years, year, &YearRates::year);
    return found == std::end(all_years) ? nullptr : *found;
}

const YearRates& rates_for_year(int year) {
    const auto* rates = find_rates(year);
    require(rates != nullptr,
            "Payroll rates for {} aren't in this version of Quorin Accounting. Install the latest version.", year);
    return *rates;
}

const ProvincePeriod& province_period(std::string_view province, Date pay_date) {
    const auto date = pay_date.iso();
    const ProvincePeriod* latest = nullptr;
    for (const auto& period : rates_for_date(pay_date).provinces) {
        // ISO dates sort as text in date order. The last match wins, so a province's periods must
        // be listed oldest first: PE on 2026-06-30 matches its first two rows of 2026 and gets the
        // second.
        if (period.code == province && period.effective_from <= date) {
            latest = &period;
        }
    }
    require(latest != nullptr,
            "Payroll for province {} isn't available yet. Quorin Accounting supports employees working in "
            "Nova Scotia, New Brunswick, Prince Edward Island, and Newfoundland and Labrador.",
            province);
    return *latest;
}

} // namespace quorin::payroll
