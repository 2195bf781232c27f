/*
 * Gives held pay back outside a pay run, lists what is held for whom, and voids such payments. A
 * give-back is a payment row and a journal entry that point at each other, written in one
 * transaction so that neither stands without the other. The amount is checked against the
 * employee's history before anything is written.
 */
#include "payroll/held_payments.h"

#include "base/text.h"
#include "db/dates.h"
#include "ledger/accounts.h"
#include "ledger/posting.h"
#include "payroll/employees.h"

namespace quorin::payroll::held {

std::vector<HeldAccount> held_pay_accounts(db::Connection& books) {
    auto by_employee = histories(books);
    std::vector<HeldAccount> accounts;
    for (const auto& employee : employees::by_name(books)) {
        // Looking up someone without a history adds an empty one, which is then skipped.
        if (const auto& history = by_employee[*employee.id]; !history.empty()) {
            // The balance and the outstanding items are worked out from the oldest-first history.
            // Only the copy for showing is reversed.
            accounts.push_back({*employee.id, employee.name(), held_balance(history), outstanding_items(history),
                                History(history.rbegin(), history.rend())});
        }
    }
    return accounts;
}

RowId give_back(db::Connection& books, RowId employee_id, const std::string& paid_date, Cents amount,
                const std::string& memo) {
    require(amount.is_positive(), "Enter the amount to give back.");
    const auto date = db::require_date(paid_date, "Enter the date you gave it back.");
    db::Transaction transaction{books};
    const auto name = employees::get_employee(books, employee_id).name();
    // As it stood on the day, after everything dated then.
    const auto balance = held_to_give_back(histories_around(books, std::nullopt, date)[employee_id]);
    // A back-dated payment is limited by that day and by what followed: if 200 is held now but
    // only 80 was held then, 80 is the most.
    require(amount <= balance, "Only {} is held for {}.", balance, name);

    const auto how = text::trim(memo);
    ledger::NewJournalEntry entry{paid_date, fmt::format("Held pay given back to {}", name)};
    // Only the liability and the bank account move, with no tax lines.
    entry.debit(ledger::account_id_by_number(books, ledger::account_number::employee_funds_held), amount,
                how.empty() ? "Held pay given back" : how);
    entry.credit(ledger::account_id_by_number(books, ledger::account_number::chequing), amount, name);
    const auto entry_id = ledger::post_entry(books, entry, ledger::Source::held_pay);

    const auto id = books.insert("INSERT INTO held_pay_payments (employee_id, paid_date, amount_cents, memo, "
                                 "journal_entry_id) VALUES (?1, ?2, ?3, ?4, ?5)",
                                 employee_id, paid_date, amount, how, entry_id);
    // The payment row needs the entry's id and the entry needs the payment's, so the entry is
    // posted first and given its source once the payment exists.
    ledger::set_source_id(books, entry_id, id);
    transaction.commit();
    return id;
}

void void_payment(db::Connection& books, RowId id) {
    db::Transaction transaction{books};
    // Empty means there is no such payment, while false means there is one that still stands.
    const auto is_voided = books.find<bool>("SELECT voided_at IS NOT NULL FROM held_pay_payments WHERE id = ?1", id);
    require(is_voided.has_value(), "Payment not found.");
    require(!*is_voided, "This payment has already been voided.");
    ledger::void_document(books, "held_pay_payments", id, ledger::Source::held_pay_void);
    transaction.commit();
}

} // namespace quorin::payroll::held
