/*
 * Works out how much of each employee's net pay is still held back, from the stubs of posted runs
 * and the separate payments. read_histories turns both into dated entries by employee, split by
 * whether they came before a given run or date, and the balance functions then work from those
 * lists without going back to the database. Amounts are positive whatever the entry, and its kind
 * says whether it adds to the balance or takes from it. Voided payments stay in the lists but
 * count for nothing.
 */
#include "payroll/held_balances.h"

#include "payroll/pay_order.h"

#include <algorithm>

namespace quorin::payroll::held {
namespace {

// Both ways of giving back count, on a pay or by itself. With 100 held, 30 returned and a voided
// payment of 20, this is 30.
Cents total_given_back(const History& history) {
    return money::sum(history, [](const HeldEntry& entry) {
        return entry.kind == HeldEntryKind::held || entry.voided ? Cents{} : entry.amount_cents;
    });
}

/// An entry, with the journal entry that posted it: within a day, pay comes in the order it was posted.
struct Posted {
    std::optional<RowId> entry_id;
    HeldEntry held;
};

History in_order(std::vector<Posted>& found) {
    // A stub's hold and its give-back share a date and a journal entry, so they tie here. Only a
    // stable sort keeps the hold first, as it was added.
    std::ranges::stable_sort(found, {},
                             [](const Posted& posted) { return std::pair(posted.held.date, posted.entry_id); });
    History history;
    for (auto& posted : found) {
        history.push_back(std::move(posted.held));
    }
    return history;
}

// Someone with no holds and no payments gets no key, so a caller that looks them up with [] finds
// an empty history and a balance of zero.
std::unordered_map<RowId, HistoryAround> read_histories(db::Connection& books, std::optional<RowId> run_id,
                                                        std::optional<Date> pay_date) {
    // IS NOT rather than <>, because the run may be null: then every run is kept, where <> would
    // yield null and drop them all.
    static const auto select_stubs =
        "SELECT s.employee_id, s.held_returned_cents, " + came_before("r.pay_date", "r.journal_entry_id") + R"(,
               r.journal_entry_id, r.pay_date AS date, 'held' AS kind, s.held_cents AS amount_cents,
               s.held_note AS note, s.held_until AS until, r.id AS pay_run_id
        FROM pay_stubs s CROSS JOIN effective_pay_runs r ON r.id = s.pay_run_id
        WHERE (s.held_cents > 0 OR s.held_returned_cents > 0) AND r.id IS NOT ?2 ORDER BY r.id)";
    // Voided payments are read too, marked as such, so that the history can show them.
    static const auto select_payments = "SELECT employee_id, " + came_before("paid_date", "journal_entry_id") + R"(,
               journal_entry_id, paid_date AS date, 'paid' AS kind, amount_cents, memo AS note, id AS payment_id,
               voided_at IS NOT NULL AS voided
        FROM held_pay_payments ORDER BY id)";

    struct Found {
        std::vector<Posted> before_run;
        std::vector<Posted> after_run;
    };
    std::unordered_map<RowId, Found> by_employee;
    const auto add = [&](RowId employee_id, bool is_before, std::optional<RowId> entry_id, HeldEntry entry) {
        auto& found = by_employee[employee_id];
        (is_before ? found.before_run : found.after_run).push_back({entry_id, std::move(entry)});
    };
    for (auto [employee_id, returned, is_before, entry_id, hold] :
         books.rows<std::tuple<RowId, Cents, bool, std::optional<RowId>, HeldEntry>>(select_stubs, std::nullopt, run_id,
                                                                                     pay_date)) {
        // What a stub holds back counts toward what the same stub gives back, as its own accrual does toward a
        // payout, so its hold comes first.
        const auto pay_run_id = hold.pay_run_id;
        // The hold may be moved away just below, so what the give-back entry needs from it is
        // copied first.
        const auto date = hold.date;
        if (hold.amount_cents.is_positive()) {
            add(employee_id, is_before, entry_id, std::move(hold));
        }
        // One stub can make two entries: holding 50 and returning 20 gives a hold of 50, then a
        // give-back of 20. A side that is zero makes none.
        if (returned.is_positive()) {
            add(employee_id, is_before, entry_id, {date, HeldEntryKind::returned, returned, {}, {}, pay_run_id});
        }
    }
    for (auto [employee_id, is_before, entry_id, payment] :
         books.rows<std::tuple<RowId, bool, std::optional<RowId>, HeldEntry>>(select_payments, std::nullopt, run_id,
                                                                              pay_date)) {
        add(employee_id, is_before, entry_id, std::move(payment));
    }
    std::unordered_map<RowId, HistoryAround> histories;
    for (auto& [employee_id, found] : by_employee) {
        // Each side is sorted by itself, since stubs and payments were added one table after the
        // other.
        histories.emplace(employee_id, HistoryAround{in_order(found.before_run), in_order(found.after_run)});
    }
    return histories;
}

} // namespace

std::unordered_map<RowId, History> histories(db::Connection& books) {
    std::unordered_map<RowId, History> by_employee;
    // With no run, everything came before it.
    for (auto& [employee_id, history] : read_histories(books, std::nullopt, std::nullopt)) {
        by_employee.emplace(employee_id, std::move(history.before_run));
    }
    return by_employee;
}

std::unordered_map<RowId, HistoryAround> histories_around(db::Connection& books, std::optional<RowId> run_id,
                                                          Date pay_date) {
    return read_histories(books, run_id, pay_date);
}

// Turns the later entries into signed changes and looks for the lowest point the balance reaches.
// With 100 held before, then 70 given back and 50 held later, it runs 100, 30, 80, so only 30 can
// go now: any more would leave the later give-back short.
Cents held_to_give_back(const HistoryAround& history) {
    std::vector<Cents> later;
    for (const auto& entry : history.after_run) {
        if (!entry.voided) {
            later.push_back(entry.kind == HeldEntryKind::held ? entry.amount_cents : -entry.amount_cents);
        }
    }
    return lowest_from(held_balance(history.before_run), later);
}

// Holds of 200, less 50 returned and a payment of 40, leave 110. If the payment is voided, 150.
Cents held_balance(const History& history) {
    const auto held = money::sum(history, [](const HeldEntry& entry) {
        return entry.kind == HeldEntryKind::held ? entry.amount_cents : Cents{};
    });
    return held - total_given_back(history);
}

// Needs the history oldest first, as the holds are settled in the order they are met.
std::vector<HeldItem> outstanding_items(const History& history) {
    // Whatever its date: pay given back ahead of a hold's pay date has been given back all the same.
    auto given_back = total_given_back(history);
    std::vector<HeldItem> items;
    for (const auto& entry : history) {
        if (entry.kind != HeldEntryKind::held) {
            continue;
        }
        // With holds of 100 and 80 and 130 given back, the first takes 100 and drops out of the
        // list. The second takes the other 30 and is listed with 50 of its 80 remaining.
        const auto settled = std::min(given_back, entry.amount_cents);
        given_back -= settled;
        if (settled < entry.amount_cents) {
            items.push_back({entry.date, entry.note, entry.until, entry.amount_cents, entry.amount_cents - settled});
        }
    }
    return items;
}

} // namespace quorin::payroll::held
