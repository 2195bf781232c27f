// The money figures of a pay stub, or of many added up: a run's totals, a month's, an employee's year to date.
#pragma once

#include "base/money.h"
#include "base/record.h"

#include <boost/mp11/algorithm.hpp>
#include <fmt/format.h>

namespace quorin::payroll {

struct StubAmounts {
    Cents gross_cents;
    Cents vacation_pay_cents;     ///< Paid on this cheque, payouts included.
    Cents vacation_accrued_cents; ///< Earned, and owed for later.
    Cents vacation_payout_cents;  ///< Paid out of what was owed.
    Cents cpp_cents;
    Cents cpp2_cents;
    Cents ei_cents;
    Cents federal_tax_cents;
    Cents provincial_tax_cents;
    Cents net_cents;
    Cents employer_cpp_cents;
    Cents employer_cpp2_cents;
    Cents employer_ei_cents;
    Cents extra_tax_cents; ///< As taken, which may be less than was asked for.
    Cents held_cents;
    Cents held_returned_cents;

    /// What this adds to the vacation pay owed, which a payout takes from.
    Cents vacation_owed_change() const { return vacation_accrued_cents - vacation_payout_cents; }

    Cents statutory_deductions() const {
        return cpp_cents + cpp2_cents + ei_cents + federal_tax_cents + provincial_tax_cents;
    }

    // What the CRA is owed: the employee's share and the employer's.
    Cents cpp_to_remit() const { return cpp_cents + cpp2_cents + employer_cpp_cents + employer_cpp2_cents; }
    Cents ei_to_remit() const { return ei_cents + employer_ei_cents; }
    Cents income_tax() const { return federal_tax_cents + provincial_tax_cents + extra_tax_cents; }
    Cents total_to_remit() const { return cpp_to_remit() + ei_to_remit() + income_tax(); }

    StubAmounts& operator+=(const StubAmounts& other);
    friend StubAmounts operator+(StubAmounts a, const StubAmounts& b) { return a += b; }
};
QUORIN_RECORD(StubAmounts, gross_cents, vacation_pay_cents, vacation_accrued_cents, vacation_payout_cents, cpp_cents,
              cpp2_cents, ei_cents, federal_tax_cents, provincial_tax_cents, net_cents, employer_cpp_cents,
              employer_cpp2_cents, employer_ei_cents, extra_tax_cents, held_cents, held_returned_cents)

/// The members of a record kept in columns of the same names, each written as the pattern says: "SUM({0}) AS {0}".
template <class Record>
std::string record_columns(std::string_view pattern) {
    std::string columns;
    boost::mp11::mp_for_each<boost::describe::describe_members<Record, boost::describe::mod_public>>([&](auto member) {
        columns += (columns.empty() ? "" : ", ") + fmt::format(fmt::runtime(pattern), member.name);
    });
    return columns;
}

/// The columns of `pay_stubs` that hold the figures.
inline std::string stub_amount_columns(std::string_view pattern) {
    return record_columns<StubAmounts>(pattern);
}

} // namespace quorin::payroll
