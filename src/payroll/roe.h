// Records of Employment, as far as the employer chooses them. Their hours and earnings are never stored.
#pragma once

#include "db/connection.h"

namespace quorin::payroll::roe {

struct Roe {
    std::optional<RowId> id;
    RowId employee_id;
    std::string reason_code;
    std::string first_day_worked;
    std::string last_day_paid;
    std::string final_period_end;
    std::string expected_recall; ///< A date, "unknown" or "not_returning".
    std::string contact_name;
    std::string contact_phone;
    std::optional<std::string> serial_number; ///< From ROE Web: the only sign that the ROE was submitted.
};
QUORIN_RECORD(Roe, id, employee_id, reason_code, first_day_worked, last_day_paid, final_period_end, expected_recall,
              contact_name, contact_phone, serial_number)

/// One of an employee's ROEs as their list shows it.
struct ListedRoe {
    Flattened<Roe> roe;
    bool amendment_needed; ///< Submitted, but changed since in what ROE Web holds.
};
QUORIN_RECORD(ListedRoe, roe, amendment_needed)

/// The latest first.
std::vector<ListedRoe> list_roes(db::Connection& books, RowId employee_id);
Roe get_roe(db::Connection& books, RowId id);

/// A proposal from the employee's record and posted pay. Nothing is stored.
Roe roe_defaults(db::Connection& books, RowId employee_id);

RowId save_roe(db::Connection& books, Roe roe);
void delete_roe(db::Connection& books, RowId id);

} // namespace quorin::payroll::roe
