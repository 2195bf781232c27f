// The statutory deductions of one pay, by the CRA's formula method. Amounts are dollars.
#pragma once

#include "payroll/rates.h"

namespace quorin::payroll::calc {

struct DeductionInput {
    Decimal gross;
    Decimal other_deductions; ///< Taken off the pay for income tax only.
    Decimal ytd_gross;        ///< The year's pensionable pay so far, which decides when CPP2 starts.
    Decimal ytd_cpp;
    Decimal ytd_cpp2;
    Decimal ytd_ei;
    const ProvincePeriod& province;
    int periods_per_year;
    int cpp_months;
    std::optional<Decimal> federal_claim; ///< From the TD1 forms. Nothing means the basic personal amount.
    std::optional<Decimal> provincial_claim;
    bool cpp_applies;
    bool ei_exempt;
};

/// Each is whole cents, and never negative.
struct Deductions {
    Decimal cpp;
    Decimal cpp2;
    Decimal ei;
    Decimal federal_tax;
    Decimal provincial_tax;
    Decimal employer_cpp;
    Decimal employer_cpp2;
    Decimal employer_ei;
};

Deductions calculate_deductions(const YearRates& rates, const DeductionInput& input);

struct CppMonths {
    int count; ///< In the pay date's year.
    bool includes_pay_date;
};

/// CPP applies from the month after the 18th birthday through the month of the 70th; always, without a birth date.
CppMonths cpp_months(const std::optional<std::string>& birth_date, Date pay_date);

} // namespace quorin::payroll::calc
