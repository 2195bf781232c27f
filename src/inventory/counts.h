// Stock counts. Inventory is periodic: posting a count sets account 1200 to the counted value, and the difference
// goes to cost of sales.
#pragma once

#include "ledger/posting.h"

namespace quorin::inventory {

struct CountLineInput {
    std::optional<RowId> item_id; ///< Nothing for stock that isn't itemized.
    std::string description;
    std::optional<std::int64_t> quantity; ///< In hundredths of a unit.
    std::optional<Cents> unit_cost_cents;
    std::optional<Cents> value_cents; ///< Ignored when there are both a quantity and a unit cost.
};
QUORIN_RECORD(CountLineInput, item_id, description, quantity, unit_cost_cents, value_cents)

struct CountInput {
    std::optional<RowId> id;
    std::string date;
    std::string memo;
    std::vector<CountLineInput> lines;
};
QUORIN_RECORD(CountInput, id, date, memo, lines)
QUORIN_DEFAULTED(CountInput, memo)

struct CountSummary {
    RowId id;
    Date date;
    std::string memo;
    ledger::DocumentStatus status;
    Cents value_cents;
    Cents ledger_before_cents; ///< For a draft, as the books stand now.
    Cents adjustment_cents;
    std::optional<RowId> journal_entry_id; ///< Nothing too when the count matched the books.
    /// What Inventory holds on the count's date now, when that is no longer what was counted: an entry dated on or
    /// before it was posted, changed or voided after the count. Only for the posted count that has the last word on
    /// its date.
    std::optional<Cents> books_now_cents;
};
QUORIN_RECORD(CountSummary, id, date, memo, status, value_cents, ledger_before_cents, adjustment_cents,
              journal_entry_id, books_now_cents)

struct CountLine {
    std::optional<RowId> item_id;
    std::optional<std::string> sku;
    std::optional<std::string> item_name;
    std::string description;
    std::optional<std::int64_t> quantity;
    std::optional<Cents> unit_cost_cents;
    Cents value_cents;
};
QUORIN_RECORD(CountLine, item_id, sku, item_name, description, quantity, unit_cost_cents, value_cents)

struct CountDetail {
    CountSummary count;
    std::vector<CountLine> lines;
};
QUORIN_RECORD(CountDetail, count, lines)

/// Newest first.
std::vector<CountSummary> list_counts(db::Connection& books);
CountDetail get_count(db::Connection& books, RowId id);

RowId save_count(db::Connection& books, const CountInput& count, bool post);
/// Only the latest posted count can be voided, because each adjusts from where the one before left the books.
CountDetail void_count(db::Connection& books, RowId id);
void delete_count(db::Connection& books, RowId id);
/// For a posted count that the books have left behind: replaces its adjustment with one that brings Inventory on its
/// date to the counted value again.
CountDetail bring_up_to_count(db::Connection& books, RowId id);

/// The balance of account 1200 at the end of the day.
Cents book_value(db::Connection& books, Date date);

} // namespace quorin::inventory
