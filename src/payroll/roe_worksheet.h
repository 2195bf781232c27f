// The figures that the employer types into ROE Web, worked out from the posted runs by the end of their periods.
#pragma once

#include "payroll/employees.h"
#include "payroll/roe.h"

namespace quorin::payroll::roe {

struct RoePeriod {
    int number; ///< 1 is the final pay period.
    Date period_end;
    std::int64_t hours; ///< In hundredths.
    Cents earnings_cents;

    bool operator==(const RoePeriod&) const = default;
};
QUORIN_RECORD(RoePeriod, number, period_end, hours, earnings_cents)

/// What the ROE says of its pay.
struct RoeFigures {
    std::int64_t total_hours; ///< Block 15A.
    int hours_periods;
    Cents total_earnings_cents; ///< Block 15B.
    int earnings_periods;
    std::vector<RoePeriod> periods; ///< Block 15C.
    Cents vacation_pay_cents;       ///< Block 17A.

    bool operator==(const RoeFigures&) const = default;
};
QUORIN_RECORD(RoeFigures, total_hours, hours_periods, total_earnings_cents, earnings_periods, periods,
              vacation_pay_cents)

/// What the ROE said of itself: blocks 16, 10, 11, 12 and 14, and of the employee, block 8.
struct RoeDetails {
    std::string reason_code;
    std::string first_day_worked;
    std::string last_day_paid;
    std::string final_period_end;
    std::string expected_recall;
    std::optional<std::string> sin;

    bool operator==(const RoeDetails&) const = default;
};
QUORIN_RECORD(RoeDetails, reason_code, first_day_worked, last_day_paid, final_period_end, expected_recall, sin)

struct RoeWorksheet {
    Roe roe;
    Employee employee;
    Flattened<RoeFigures> figures; ///< As the posted pay now stands.
    Date due_date;
    std::vector<std::string> warnings;
    /// As it was submitted, when an amended ROE is needed: pay in its periods, or the ROE itself, has changed since.
    /// Nothing for an ROE not submitted, for one that says what it said then, and for one submitted before these were
    /// kept.
    std::optional<RoeFigures> submitted;
    std::optional<RoeDetails> submitted_details; ///< Alongside `submitted`.
    /// The last pay date of the payroll before this one, when the periods reach back to it: those periods have pay
    /// that only its records hold.
    std::optional<Date> switched_after;
    /// Block 6: that of the final pay period, as it was paid, whatever the employee's is now.
    std::string pay_frequency;
};
QUORIN_RECORD(RoeWorksheet, roe, employee, figures, due_date, warnings, submitted, submitted_details, switched_after,
              pay_frequency)

RoeWorksheet roe_worksheet(db::Connection& books, RowId id);

/// True of a submitted ROE that now says other than it said then, in a block that ROE Web holds.
bool needs_amendment(db::Connection& books, const Roe& roe);

/// Keeps what the ROE now says as what was submitted, when it has just been given its serial number.
void keep_as_submitted(db::Connection& books, RowId id);

} // namespace quorin::payroll::roe
