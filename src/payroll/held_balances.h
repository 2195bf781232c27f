// Net pay held back at an employee's request, and not yet given back. It was taxed when it was earned.
#pragma once

#include "db/connection.h"

#include <unordered_map>

namespace quorin::payroll::held {

/// Held back on a pay, given back on a pay, or given back by itself.
enum class HeldEntryKind { held, returned, paid };
QUORIN_ENUM(HeldEntryKind, held, returned, paid)

struct HeldEntry {
    Date date;
    HeldEntryKind kind;
    Cents amount_cents;
    std::string note;
    std::optional<Date> until;
    std::optional<RowId> pay_run_id;
    std::optional<RowId> payment_id;
    bool voided;
};
QUORIN_RECORD(HeldEntry, date, kind, amount_cents, note, until, pay_run_id, payment_id, voided)

struct HeldItem {
    Date pay_date;
    std::string note;
    std::optional<Date> until;
    Cents held_cents;
    Cents remaining_cents;
};
QUORIN_RECORD(HeldItem, pay_date, note, until, held_cents, remaining_cents)

/// Oldest first, voided payments included.
using History = std::vector<HeldEntry>;

/// By employee, from the posted runs and the payments.
std::unordered_map<RowId, History> histories(db::Connection& books);

/// Everything but the run, by whether it came before it.
struct HistoryAround {
    History before_run; ///< Only what was paid before it, or on its pay date and posted before it.
    History after_run;  ///< The rest, in the order it was paid and posted.
};

/// By employee, leaving the run out. Without a run, what is dated on or before the date came before it.
std::unordered_map<RowId, HistoryAround> histories_around(db::Connection& books, std::optional<RowId> run_id,
                                                          Date pay_date);

Cents held_balance(const History& history);

/// The most that can be given back between the two: what was held then, unless a later give-back has spent some of it.
Cents held_to_give_back(const HistoryAround& history);

/// What is given back settles the oldest holds first, so these add up to the balance.
std::vector<HeldItem> outstanding_items(const History& history);

} // namespace quorin::payroll::held
