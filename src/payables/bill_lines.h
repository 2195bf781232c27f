// The lines of a bill or credit note, from what was typed to the journal entry that they make.
#pragma once

#include "ledger/posting.h"

namespace quorin::payables::bills {

struct BillLineInput {
    std::optional<RowId> account_id; ///< A draft may do without.
    std::string description;
    std::optional<std::int64_t> quantity; ///< In hundredths of a unit.
    std::optional<Cents> unit_price_cents;
    Cents amount_cents; ///< Before tax. Ignored when there is a unit price.
    std::optional<RowId> tax_code_id;
    std::optional<Cents> tax_cents; ///< As the vendor printed it; nothing has it worked out.
    std::optional<RowId> item_id;
};
QUORIN_RECORD(BillLineInput, account_id, description, quantity, unit_price_cents, amount_cents, tax_code_id, tax_cents,
              item_id)
QUORIN_DEFAULTED(BillLineInput, description)

struct CheckedBillLine {
    std::optional<RowId> account_id;
    std::optional<RowId> tax_code_id;
    std::optional<RowId> tax_account_id;
    std::optional<RowId> item_id;
    std::optional<std::int64_t> quantity;
    std::optional<Cents> unit_price_cents;
    std::string description;
    Cents amount_cents;
    Cents tax_cents;
};

/// Refuses an account that a bill can't be charged to.
void check_account(db::Connection& books, RowId account_id);

std::vector<CheckedBillLine> check_lines(db::Connection& books, const std::vector<BillLineInput>& lines,
                                         Date bill_date);

/// Amounts and tax together.
Cents total_of(const std::vector<CheckedBillLine>& lines);

/// A credit note's entry is the mirror image of a bill's.
ledger::NewJournalEntry journal_entry(db::Connection& books, Date bill_date, std::string memo,
                                      const std::string& vendor_name, const std::vector<CheckedBillLine>& lines,
                                      bool is_credit);

} // namespace quorin::payables::bills
