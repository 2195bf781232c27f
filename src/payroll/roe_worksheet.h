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

struct RoeWorksheet {
    Roe roe;
    Employee employee;
    Flattened<RoeFigures> figures; ///< As the posted pay now stands.
    Date due_date;
    std::vector<std::string> warnings;
    /// As it was submitted, when pay in its periods has changed since. Nothing for an ROE not submitted, for one whose
    /// pay is as it was, and for one submitted before these were kept.
    std::optional<RoeFigures> submitted;
    /// The last pay date of the payroll before this one, when the periods reach back to it: those periods have pay
    /// that only its records hold.
    std::optional<Date> switched_after;
    /// Block 6: that of the final pay period, as it was paid, whatever the employee's is now.
    std::string pay_frequency;
};
QUORIN_RECORD(RoeWorksheet, roe, employee, figures, due_date, warnings, submitted, switched_after, pay_frequency)

RoeWorksheet roe_worksheet(db::Connection& books, RowId id);

/// Keeps what the ROE now says as what was submitted, when it has just been given its serial number.
void keep_as_submitted(db::Connection& books, RowId id);

} // namespace quorin::payroll::roe
