// Giving held pay back outside a pay run, by cheque, cash or e-transfer.
#pragma once

#include "payroll/held_balances.h"

namespace quorin::payroll::held {

struct HeldAccount {
    RowId employee_id;
    std::string employee_name;
    Cents balance_cents;
    std::vector<HeldItem> outstanding;
    std::vector<HeldEntry> history; ///< Newest first.
};
QUORIN_RECORD(HeldAccount, employee_id, employee_name, balance_cents, outstanding, history)

/// Of everyone who has ever had pay held or given back, by name.
std::vector<HeldAccount> held_pay_accounts(db::Connection& books);

/// Returns the payment's id.
RowId give_back(db::Connection& books, RowId employee_id, const std::string& paid_date, Cents amount,
                const std::string& memo);
void void_payment(db::Connection& books, RowId id);

} // namespace quorin::payroll::held
