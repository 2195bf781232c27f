// The letters in the comments are the CRA's names for the factors. Where each rounding falls, and the order of each
// product and quotient, decide the last cent: don't simplify them.
#include "payroll/calc.h"

#include <algorithm>

namespace quorin::payroll::calc {
namespace {

Decimal to_cent(Decimal amount) {
    return amount.rounded(2, Rounding::half_away_from_zero);
}

Decimal at_least_zero(Decimal amount) {
    return std::max(amount, Decimal{});
}

/// As much of a contribution as the year's maximum still has room for.
Decimal limited(Decimal contribution, Decimal maximum, Decimal paid) {
    return at_least_zero(std::min(maximum - paid, to_cent(contribution)));
}

/// The year's contributions as the tax credits count them, projected from this pay.
struct CreditBases {
    Decimal cpp;
    Decimal ei;
};

CreditBases credit_bases(const YearRates& rates, const DeductionInput& input, Decimal cpp_share_of_year,
                         const Deductions& pay) {
    const Decimal periods = input.periods_per_year;
    CreditBases bases{rates.cpp_base_max * cpp_share_of_year, rates.ei_max};
    if (input.cpp_months == 0 || input.ytd_cpp + pay.cpp < to_cent(rates.cpp_max * cpp_share_of_year)) {
        bases.cpp = std::min(periods * to_cent(pay.cpp * (rates.cpp_base_rate / rates.cpp_rate)), bases.cpp);
    }
    if (input.ei_exempt || input.ytd_ei + pay.ei < rates.ei_max) {
        bases.ei = std::min(periods * pay.ei, bases.ei);
    }
    return bases;
}

/// Shrinks from its maximum to its minimum across the fourth bracket.
Decimal federal_basic_amount(const YearRates& rates, Decimal income) {
    const auto from = rates.federal_brackets[3].threshold;
    const auto to = rates.federal_brackets[4].threshold;
    if (income <= from) {
        return rates.federal_bpa_max;
    }
    if (income >= to) {
        return rates.federal_bpa_min;
    }
    return rates.federal_bpa_max - (income - from) * ((rates.federal_bpa_max - rates.federal_bpa_min) / (to - from));
}

/// R × A − K − K1 − K2, which may be negative. Credits are worth the lowest rate.
Decimal annual_tax(std::span<const TaxBracket> brackets, Decimal income, Decimal claim, const CreditBases& bases) {
    const auto& bracket = *std::prev(std::ranges::upper_bound(brackets, income, {}, &TaxBracket::threshold));
    const auto credit = [&](Decimal amount) { return to_cent(brackets.front().rate * amount); };
    return to_cent(bracket.rate * income) - bracket.constant_k - credit(claim) - credit(bases.cpp) - credit(bases.ei);
}

} // namespace

Deductions calculate_deductions(const YearRates& rates, const DeductionInput& input) {
    const Decimal periods = input.periods_per_year;
    const auto cpp_share_of_year = Decimal{input.cpp_months} / 12;
    const auto prorated = [&](Decimal annual) { return to_cent(annual * cpp_share_of_year); };
    Deductions pay;

    if (input.cpp_months > 0 && input.cpp_applies) {
        const auto exemption = (rates.cpp_basic_exemption / periods).rounded(2, Rounding::toward_zero);
        pay.cpp = limited(rates.cpp_rate * (input.gross - exemption), prorated(rates.cpp_max), input.ytd_cpp);
        const auto cpp2_from = std::max(input.ytd_gross, prorated(rates.ympe));
        pay.cpp2 = limited(rates.cpp2_rate * (input.ytd_gross + input.gross - cpp2_from), prorated(rates.cpp2_max),
                           input.ytd_cpp2);
    }
    if (!input.ei_exempt) {
        pay.ei = limited(rates.ei_rate * input.gross, rates.ei_max, input.ytd_ei);
    }

    // F5, then A.
    const auto enhanced_cpp = to_cent(pay.cpp * ((rates.cpp_rate - rates.cpp_base_rate) / rates.cpp_rate) + pay.cpp2);
    const auto income = at_least_zero(to_cent(periods * (input.gross - enhanced_cpp - input.other_deductions)));
    const auto bases = credit_bases(rates, input, cpp_share_of_year, pay);

    // K4, T3 and T4.
    const auto employment_credit =
        to_cent(rates.federal_brackets.front().rate * std::min(income, rates.canada_employment_amount));
    const auto federal_claim = input.federal_claim.value_or(federal_basic_amount(rates, income));
    const auto federal =
        at_least_zero(annual_tax(rates.federal_brackets, income, federal_claim, bases) - employment_credit);
    const auto provincial_claim = input.provincial_claim.value_or(input.province.basic_personal_amount);
    const auto provincial = at_least_zero(annual_tax(input.province.brackets, income, provincial_claim, bases));

    // The two taxes are rounded together, and the province's share is what is left.
    const auto tax = to_cent((federal + provincial) / periods);
    pay.federal_tax = std::min(to_cent(federal / periods), tax);
    pay.provincial_tax = tax - pay.federal_tax;

    pay.employer_cpp = pay.cpp;
    pay.employer_cpp2 = pay.cpp2;
    pay.employer_ei = to_cent(pay.ei * rates.ei_employer_factor);
    return pay;
}

CppMonths cpp_months(const std::optional<std::string>& birth_date, Date pay_date) {
    if (!birth_date) {
        return {12, true};
    }
    const auto born = Date::parse(*birth_date).value_or(Date{});
    const auto counts = [&](int month) {
        const int age_in_months = 12 * (pay_date.year() - born.year()) + month - born.month();
        return age_in_months > 18 * 12 && age_in_months <= 70 * 12;
    };
    CppMonths months{0, counts(pay_date.month())};
    for (int month = 1; month <= 12; ++month) {
        months.count += counts(month) ? 1 : 0;
    }
    return months;
}

} // namespace quorin::payroll::calc
