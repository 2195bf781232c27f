/*
 * Checks the dates that a report is asked for, and finds the start of the fiscal year that holds a
 * date.
 */
#include "reports/periods.h"

#include "db/dates.h"

namespace quorin::reports {

Period require_period(std::string_view from, std::string_view to) {
    constexpr std::string_view refusal = "Enter valid dates (YYYY-MM-DD).";
    const Period period{db::require_date(from, refusal), db::require_date(to, refusal)};
    require(period.from <= period.to, "The start date must be on or before the end date.");
    return period;
}

int fiscal_year_start_month(db::Connection& books) {
    // Without a company row the year starts in January.
    return books.find<int>("SELECT fiscal_year_start_month FROM company_info WHERE id = 1").value_or(1);
}

Date fiscal_year_start(Date date, int start_month) {
    // With an April start, 10 February 2024 belongs to the year from 1 April 2023.
    const int year = date.year() - (date.month() < start_month ? 1 : 0);
    return year < 0 ? Date{} : Date{year, start_month, 1};
}

} // namespace quorin::reports
