// The statutory figures of each calendar year. They belong to the program, not to the company file: see
// docs/payroll-rates.md. Amounts are dollars, and rates are fractions.
#pragma once

#include "base/date.h"
#include "base/decimal.h"

#include <span>

namespace quorin::payroll {

/// The annual tax on an income from `threshold` up, before credits, is `rate` × income − `constant_k`.
struct TaxBracket {
    Decimal threshold;
    Decimal rate;
    Decimal constant_k;
};

/// A province's figures from a date on, until its next period starts.
struct ProvincePeriod {
    std::string_view code;
    std::string_view name;
    std::string_view effective_from;
    std::span<const TaxBracket> brackets; ///< Ascending, from zero.
    Decimal basic_personal_amount;
    std::int64_t vacation_low_bp;
    std::int64_t vacation_high_bp;
    int vacation_high_after_years;
    int overtime_after_weekly_hours;
    bool overtime_on_regular_wage; ///< Otherwise it is owed on the minimum wage.
};

struct YearRates {
    std::span<const TaxBracket> federal_brackets; ///< Ascending, from zero; at least five.
    std::span<const ProvincePeriod> provinces;    ///< Each province's periods by date, from January 1.
    Decimal cpp_basic_exemption;
    Decimal cpp_rate;
    Decimal cpp_base_rate; ///< The part of `cpp_rate` that earns a tax credit. The rest is deducted from income.
    Decimal cpp_max;
    Decimal cpp_base_max;
    Decimal ympe;
    Decimal cpp2_rate;
    Decimal yampe;
    Decimal cpp2_max;
    Decimal ei_rate;
    Decimal ei_max_insurable;
    Decimal ei_max;
    Decimal ei_employer_factor;
    Decimal federal_bpa_max;
    Decimal federal_bpa_min;
    Decimal canada_employment_amount;
    int year;
};

std::span<const YearRates* const> supported_years();

/// Null for a year that this version can't pay.
const YearRates* find_rates(int year);
const YearRates& rates_for_year(int year);
inline const YearRates& rates_for_date(Date date) {
    return rates_for_year(date.year());
}

/// The figures in force on a pay date, for a province of employment.
const ProvincePeriod& province_period(std::string_view province, Date pay_date);

} // namespace quorin::payroll
