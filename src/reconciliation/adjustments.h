// A fee or interest found on the statement, entered and ticked in one step.
#pragma once

#include "db/connection.h"

namespace quorin::reconciliation {

struct AdjustmentInput {
    std::string date;
    RowId account_id;   ///< The other side, such as Bank Charges.
    Cents amount_cents; ///< Positive when it raises the statement's balance.
    std::string memo;
};
QUORIN_RECORD(AdjustmentInput, date, account_id, amount_cents, memo)
QUORIN_DEFAULTED(AdjustmentInput, memo)

/// Returns the id of the entry posted.
RowId add_adjustment(db::Connection& books, RowId id, const AdjustmentInput& input);

} // namespace quorin::reconciliation
