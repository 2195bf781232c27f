#include "payroll/held_balances.h"

#include <algorithm>

namespace quorin::payroll::held {
namespace {

Cents total_given_back(const History& history) {
    return money::sum(history, [](const HeldEntry& entry) {
        return entry.kind == HeldEntryKind::held || entry.voided ? Cents{} : entry.amount_cents;
    });
}

} // namespace

std::unordered_map<RowId, History> histories(db::Connection& books, std::optional<RowId> without_run) {
    std::unordered_map<RowId, History> by_employee;
    for (auto [employee_id, returned, hold] : books.rows<std::tuple<RowId, Cents, HeldEntry>>(R"(
        SELECT s.employee_id, s.held_returned_cents, r.pay_date AS date, 'held' AS kind, s.held_cents AS amount_cents,
               s.held_note AS note, s.held_until AS until, r.id AS pay_run_id
        FROM pay_stubs s CROSS JOIN effective_pay_runs r ON r.id = s.pay_run_id
        WHERE (s.held_cents > 0 OR s.held_returned_cents > 0) AND r.id IS NOT ?1 ORDER BY r.id)",
                                                                                              without_run)) {
        auto& history = by_employee[employee_id];
        if (returned.is_positive()) {
            history.push_back({hold.date, HeldEntryKind::returned, returned, {}, {}, hold.pay_run_id});
        }
        if (hold.amount_cents.is_positive()) {
            history.push_back(std::move(hold));
        }
    }
    for (auto [employee_id, payment] : books.rows<std::pair<RowId, HeldEntry>>(R"(
        SELECT employee_id, paid_date AS date, 'paid' AS kind, amount_cents, memo AS note, id AS payment_id,
               voided_at IS NOT NULL AS voided
        FROM held_pay_payments ORDER BY id)")) {
        by_employee[employee_id].push_back(std::move(payment));
    }
    for (auto& [employee_id, history] : by_employee) {
        std::ranges::stable_sort(history, {}, &HeldEntry::date);
    }
    return by_employee;
}

Cents held_balance(const History& history) {
    const auto held = money::sum(history, [](const HeldEntry& entry) {
        return entry.kind == HeldEntryKind::held ? entry.amount_cents : Cents{};
    });
    return held - total_given_back(history);
}

std::vector<HeldItem> outstanding_items(const History& history) {
    // Whatever its date: pay given back ahead of a hold's pay date has been given back all the same.
    auto given_back = total_given_back(history);
    std::vector<HeldItem> items;
    for (const auto& entry : history) {
        if (entry.kind != HeldEntryKind::held) {
            continue;
        }
        const auto settled = std::min(given_back, entry.amount_cents);
        given_back -= settled;
        if (settled < entry.amount_cents) {
            items.push_back({entry.date, entry.note, entry.until, entry.amount_cents, entry.amount_cents - settled});
        }
    }
    return items;
}

} // namespace quorin::payroll::held
