#include "reports/account_sums.h"

#include <unordered_map>

namespace quorin::reports {
namespace {

CentsTotal net_debit(const AccountSum& sum, Span span) {
    return span == Span::before ? sum.before : span == Span::within ? sum.within : sum.closing();
}

} // namespace

AccountSums sum_accounts(db::Connection& books, Period period) {
    AccountSums sums;
    for (auto& account : ledger::list_accounts(books)) {
        sums.push_back({std::move(account)});
    }
    std::unordered_map<RowId, AccountSum*> by_id;
    for (auto& sum : sums) {
        by_id.emplace(sum.account.id, &sum);
    }

    // Streamed in the order the lines are stored: a GROUP BY would sort the whole journal first.
    for (const auto& [account_id, net, date] : books.rows<std::tuple<RowId, Cents, Date>>(R"(
        SELECT l.account_id, l.debit_cents - l.credit_cents, e.date
        FROM journal_lines l CROSS JOIN journal_entries e ON e.id = l.entry_id)")) {
        if (const auto found = by_id.find(account_id); found != by_id.end() && date <= period.to) {
            (date < period.from ? found->second->before : found->second->within) += net;
        }
    }
    return sums;
}

void add_account(ReportSection& section, const AccountSum& sum, Span span) {
    const auto& account = sum.account;
    if (const auto net = net_debit(sum, span); !net.is_zero()) {
        const auto amount = ledger::natural_balance(account.type, net.cents());
        section.lines.push_back({account.id, account.number, account.name, amount});
        section.total_cents += amount;
    }
}

ReportSection account_amounts(const AccountSums& sums, Span span, const AccountFilter& is_chosen) {
    ReportSection section;
    for (const auto& sum : sums) {
        if (is_chosen(sum.account)) {
            add_account(section, sum, span);
        }
    }
    return section;
}

ReportSection account_amounts_by_type(const AccountSums& sums, ledger::AccountType type, Span span) {
    return account_amounts(sums, span, [&](const ledger::Account& account) { return account.type == type; });
}

Cents earnings(const AccountSums& sums, Span span) {
    CentsTotal net_debits;
    for (const auto& sum : sums) {
        if (ledger::is_income_statement(sum.account.type)) {
            net_debits = net_debits + net_debit(sum, span);
        }
    }
    return -net_debits.cents();
}

} // namespace quorin::reports
