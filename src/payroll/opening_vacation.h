// Vacation pay owed at the switch to payroll here, and whether the books hold it. The openings record it for the
// payouts to draw on; the liability itself is the books', and a payout debits it.
#pragma once

#include "db/connection.h"

namespace quorin::payroll::openings {

struct OpeningVacationInBooks {
    /// The day before the first pay run posted here, or before there is one, the last pay date of the openings.
    /// Nothing without either, when there is no telling when the switch was.
    std::optional<Date> switch_date;
    Cents owed_cents;   ///< What the openings say was owed then.
    Cents booked_cents; ///< What Vacation Pay Payable held before the first pay here.

    bool operator==(const OpeningVacationInBooks&) const = default;
};
QUORIN_RECORD(OpeningVacationInBooks, switch_date, owed_cents, booked_cents)

OpeningVacationInBooks opening_vacation_in_books(db::Connection& books);

/// Posts what Vacation Pay Payable lacks of it against Opening Balance Equity, on the switch date.
OpeningVacationInBooks record_opening_vacation(db::Connection& books);

} // namespace quorin::payroll::openings
