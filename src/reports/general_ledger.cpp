/*
 * Builds running balances from the sums, which tell where an account ends, and the period's lines,
 * which tell how it got there. One route holds the whole report and fills the balances backwards
 * from the closing one; the other hands out a line at a time and counts forwards from the opening
 * one. Both take their sums from the start of the fiscal year, so that income and expense accounts
 * begin it at zero.
 */
#include "reports/general_ledger.h"

#include "reports/account_sums.h"

#include <unordered_map>

namespace quorin::reports {
namespace {

using LinesByAccount = std::unordered_map<RowId, std::vector<LedgerLine>>;

// The first column is split off as the account's id. `balance_cents` isn't among the columns,
// since it is worked out once the lines are in order.
constexpr std::string_view select_lines = R"(
    SELECT l.account_id, e.id AS entry_id, e.date, e.memo, l.description, e.source, l.debit_cents, l.credit_cents)";

LinesByAccount read_lines(db::Connection& books, Period period) {
    LinesByAccount lines;
    // The period's entries lead, in the order of their index, so nothing has to be sorted.
    for (auto [id, line] : books.rows<std::pair<RowId, LedgerLine>>(fmt::format(R"({}
        FROM journal_entries e CROSS JOIN journal_lines l ON l.entry_id = e.id
        WHERE e.date BETWEEN ?1 AND ?2 ORDER BY e.date, e.id, l.id)",
                                                                                select_lines),
                                                                    period.from, period.to)) {
        lines[id].push_back(std::move(line));
    }
    return lines;
}

/// Found through the account's own lines of the period, so that the rest of the journal and the account's other
/// lines cost nothing.
std::vector<LedgerLine> read_lines(db::Connection& books, Period period, RowId account_id) {
    std::vector<LedgerLine> lines;
    for (auto [id, line] : books.rows<std::pair<RowId, LedgerLine>>(fmt::format(R"({}
        FROM journal_lines l CROSS JOIN journal_entries e ON e.id = l.entry_id
        WHERE l.account_id = ?3 AND l.date BETWEEN ?1 AND ?2 ORDER BY l.date, e.id, l.id)",
                                                                                select_lines),
                                                                    period.from, period.to, account_id)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

/// Works back from the closing balance, and returns the opening one.
Cents fill_balances(std::vector<LedgerLine>& lines, CentsTotal balance) {
    // With a closing balance of 100 after a debit of 50 and then a credit of 20, the last line
    // shows 100, the one before it 120, and the opening comes to 70. Without lines the opening
    // equals the closing.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        line->balance_cents = balance.cents();
        balance -= line->debit_cents;
        balance += line->credit_cents;
    }
    return balance.cents();
}

LedgerAccount ledger_account(const AccountSum& sum, std::vector<LedgerLine> lines) {
    const auto& account = sum.account;
    const auto closing = sum.year_to_date();
    const auto opening = fill_balances(lines, closing);
    return {account.id, account.number, account.name, account.type, opening, std::move(lines), closing.cents()};
}

} // namespace

std::vector<LedgerAccount> general_ledger(db::Connection& books, const std::string& from, const std::string& to,
                                          std::optional<RowId> account_id) {
    const auto period = require_period(from, to);
    // With a fiscal year from April, a report from 1 June takes its sums from 1 April, though it
    // lists lines only from June.
    const Period to_date{fiscal_year_start(period.from, fiscal_year_start_month(books)), period.to};
    if (account_id) {
        auto account = ledger::find_account(books, *account_id);
        if (!account) {
            return {};
        }
        // The id comes from the request, since the other argument moves `account` and either may
        // be evaluated first.
        return {
            ledger_account(sum_account(books, std::move(*account), to_date), read_lines(books, period, *account_id))};
    }

    auto lines_by_account = read_lines(books, period);
    std::vector<LedgerAccount> report;
    for (const auto& sum : sum_accounts(books, to_date, Reach::history)) {
        // An account without lines gets an empty list here. Its closing balance then equals its
        // opening one, so testing the closing one is enough.
        auto& lines = lines_by_account[sum.account.id];
        if (!lines.empty() || !sum.year_to_date().is_zero()) {
            report.push_back(ledger_account(sum, std::move(lines)));
        }
    }
    return report;
}

void walk_general_ledger(db::Connection& books, const std::string& from, const std::string& to,
                         const LedgerWalk& walk) {
    const auto period = require_period(from, to);
    const auto year_start = fiscal_year_start(period.from, fiscal_year_start_month(books));
    const auto to_date = sum_accounts(books, {year_start, period.to}, Reach::history);
    // Both lists hold the accounts in the same order, so one index serves for both; the check in
    // the loop enforces it.
    const auto within = sum_accounts(books, period, Reach::period);

    // Sorted by account number and then id, so that the rows come in step with the loop over the
    // accounts.
    auto lines = books.rows<std::pair<RowId, LedgerLine>>(R"(
        SELECT l.account_id, e.id AS entry_id, e.date, e.memo, l.description, e.source, l.debit_cents, l.credit_cents
        FROM journal_entries e CROSS JOIN journal_lines l ON l.entry_id = e.id JOIN accounts a ON a.id = l.account_id
        WHERE e.date BETWEEN ?1 AND ?2 ORDER BY a.number, a.id, e.date, e.id, l.id)",
                                                          period.from, period.to);
    auto next = lines.begin();
    // Holds a row that is read but not yet used. A row of a later account waits here until the
    // loop reaches that account.
    std::optional<std::pair<RowId, LedgerLine>> ahead;
    const auto peek = [&]() -> const std::pair<RowId, LedgerLine>* {
        if (!ahead && next != lines.end()) {
            ahead = *next;
            ++next;
        }
        return ahead ? &*ahead : nullptr;
    };
    for (std::size_t index = 0; index < to_date.size(); ++index) {
        const auto& account = to_date[index].account;
        require(within[index].account.id == account.id, "The accounts changed while the ledger was read.");
        const auto closing = to_date[index].year_to_date();
        const auto* first = peek();
        if ((first == nullptr || first->first != account.id) && closing.is_zero()) {
            continue;
        }
        // A closing balance of 100 with a net 30 debited in the period opens at 70.
        auto balance = closing - within[index].within;
        const LedgerAccount head{account.id, account.number, account.name, account.type, balance.cents(),
                                 {},         closing.cents()};
        walk.opening(head);
        for (const auto* found = peek(); found != nullptr && found->first == account.id; found = peek()) {
            auto line = std::move(ahead->second);
            // Cleared before the next `peek`, which would otherwise return this same row with its
            // contents moved out.
            ahead.reset();
            balance += line.debit_cents;
            balance -= line.credit_cents;
            line.balance_cents = balance.cents();
            walk.line(head, line);
        }
        walk.closing(head);
    }
}

} // namespace quorin::reports
