// The lines of one reconciliation, ticked until they explain the statement. Only the ticks are stored.
#pragma once

#include "reconciliation/reconciliations.h"

namespace quorin::reconciliation {

struct ReconciliationLine {
    RowId line_id;
    RowId entry_id;
    Date date;
    std::string memo;
    std::string description;
    Cents amount_cents;
    bool cleared;
};
QUORIN_RECORD(ReconciliationLine, line_id, entry_id, date, memo, description, amount_cents, cleared)

struct ReconciliationDetail {
    Reconciliation reconciliation;
    /// What it has ticked and, in a draft, what it still can.
    std::vector<ReconciliationLine> lines;
    /// Once finished: what the books held at the statement date that no statement had shown by then.
    std::vector<ReconciliationLine> outstanding;
    Cents cleared_cents;
    Cents difference_cents;
    Cents book_balance_cents;
};
QUORIN_RECORD(ReconciliationDetail, reconciliation, lines, outstanding, cleared_cents, difference_cents,
              book_balance_cents)

ReconciliationDetail detail(db::Connection& books, RowId id);

/// All of the lines change, or none does.
void set_cleared(db::Connection& books, RowId id, const std::vector<RowId>& line_ids, bool cleared);
void finish(db::Connection& books, RowId id);

} // namespace quorin::reconciliation
