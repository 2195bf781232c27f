// The source deductions owed to the Receiver General for each month of pay dates.
#pragma once

#include "db/connection.h"

namespace quorin::payroll::runs {

/// CPP and EI include the employer's share.
struct RemittanceMonth {
    std::string month; ///< "YYYY-MM"
    Cents gross_cents;
    std::int64_t employees_last_period;
    Cents cpp_cents;
    Cents ei_cents;
    Cents tax_cents;
    Cents total_cents;
    Date due_date;
    std::optional<Date> paid_date;
};
QUORIN_RECORD(RemittanceMonth, month, gross_cents, employees_last_period, cpp_cents, ei_cents, tax_cents, total_cents,
              due_date, paid_date)

/// The months that have posted pay, in order.
std::vector<RemittanceMonth> remittance_months(db::Connection& books, std::int32_t year);

/// Pays the month in full from chequing, once and for good. Returns the journal entry's id.
RowId record_remittance(db::Connection& books, const std::string& month, const std::string& paid_date);

} // namespace quorin::payroll::runs
