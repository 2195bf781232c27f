// What the business owes its owner for costs paid personally. Account 2500 is the whole record: there is no table.
#pragma once

#include "ledger/posting.h"

namespace quorin::payables::owner {

struct OwnerActivityLine {
    RowId entry_id;
    Date date;
    std::string memo;
    ledger::Source source;
    std::optional<RowId> source_id;
    Cents amount_cents; ///< Positive adds to what the owner is owed.
};
QUORIN_RECORD(OwnerActivityLine, entry_id, date, memo, source, source_id, amount_cents)

struct OwnerAccount {
    RowId account_id;
    Cents balance_cents;
    std::vector<OwnerActivityLine> activity; ///< Newest first.
};
QUORIN_RECORD(OwnerAccount, account_id, balance_cents, activity)

struct ReimbursementInput {
    std::string date;
    RowId account_id;
    Cents amount_cents;
    std::string reference;
    std::string memo;
};
QUORIN_RECORD(ReimbursementInput, date, account_id, amount_cents, reference, memo)
QUORIN_DEFAULTED(ReimbursementInput, reference, memo)

OwnerAccount owner_account(db::Connection& books);

/// Returns the id of the journal entry. More than is owed may be paid: the owner then owes the business.
RowId reimburse_owner(db::Connection& books, const ReimbursementInput& input);

} // namespace quorin::payables::owner
