// Bills and credit notes as they are stored. A credit note is kept like a bill, with positive amounts.
#pragma once

#include "ledger/posting.h"
#include "subledger/applications.h"

namespace quorin::payables::bills {

// One row of the bills table with its vendor's name and its amounts. subtotal_cents and
// balance_cents don't come from the query: work_out_amounts fills them afterwards, so code that
// runs the query must call it too.
struct BillSummary {
    RowId id;
    RowId vendor_id;
    std::string vendor_name;
    bool is_credit;
    bool is_opening;
    std::optional<std::string> bill_number;
    Date bill_date;
    Date due_date;
    std::string memo;
    // Voided takes precedence over the status kept in the table.
    ledger::DocumentStatus status;
    Cents subtotal_cents;
    Cents tax_cents;
    Cents total_cents;
    // For a bill, what has been put towards it; for a credit note, how much of it has been used.
    Cents applied_cents;
    Cents balance_cents; ///< Zero unless posted.
    // Set on posting, so a draft has none.
    std::optional<RowId> journal_entry_id;

    // Bills and credit notes share one table, so the id needs its kind beside it when passed to
    // the subledger.
    subledger::Document document() const { return {is_credit ? subledger::Kind::credit : subledger::Kind::bill, id}; }
};
QUORIN_RECORD(BillSummary, id, vendor_id, vendor_name, is_credit, is_opening, bill_number, bill_date, due_date, memo,
              status, subtotal_cents, tax_cents, total_cents, applied_cents, balance_cents, journal_entry_id)

struct BillDetailLine {
    // Empty on a draft line without an account; the number and name are then empty too.
    std::optional<RowId> account_id;
    std::optional<std::string> account_number;
    std::optional<std::string> account_name;
    std::string description;
    Cents amount_cents;
    std::optional<RowId> tax_code_id;
    std::optional<std::string> tax_code;
    Cents tax_cents;
    std::optional<RowId> item_id;
    std::optional<std::string> item_name;
    // In hundredths, so 250 is 2.5 units.
    std::optional<std::int64_t> quantity;
    std::optional<Cents> unit_price_cents;
};
QUORIN_RECORD(BillDetailLine, account_id, account_number, account_name, description, amount_cents, tax_code_id,
              tax_code, tax_cents, item_id, item_name, quantity, unit_price_cents)

struct BillDetail {
    BillSummary bill;
    std::vector<BillDetailLine> lines;
    std::vector<subledger::Application> applications;
};
QUORIN_RECORD(BillDetail, bill, lines, applications)

/// Of one vendor or of all, newest first.
/// Newest first. All of them unless `show` says otherwise.
std::vector<BillSummary> list(db::Connection& books, std::optional<RowId> vendor_id,
                              std::optional<subledger::Listing> show = std::nullopt);
// Refuses an unknown id, as does `get`, which calls it.
BillSummary summary(db::Connection& books, RowId id);
BillDetail get(db::Connection& books, RowId id);

// Refuses a draft, and a bill that still has anything applied to it.
BillDetail void_bill(db::Connection& books, RowId id);
void delete_draft(db::Connection& books, RowId id);

} // namespace quorin::payables::bills
