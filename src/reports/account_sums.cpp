/*
 * Adds up the journal's lines by account, and makes report sections and earnings from the result.
 * A report first fills the list of sums for its period; the functions that build sections and
 * earnings then work from that list alone, choosing a span and turning net debits to the sign a
 * reader expects. Accounts without lines stay in the list at zero, and drop out only when a
 * section is built.
 */
#include "reports/account_sums.h"

#include <algorithm>
#include <unordered_map>

namespace quorin::reports {
namespace {

CentsTotal net_debit(const AccountSum& sum, Span span) {
    return span == Span::before ? sum.before : span == Span::within ? sum.within : sum.closing();
}

} // namespace

AccountSums sum_accounts(db::Connection& books, Period period, Reach reach) {
    AccountSums sums;
    for (auto& account : ledger::list_accounts(books)) {
        sums.push_back({std::move(account)});
    }
    // The map points into `sums`, which must not grow or be reordered from here on.
    std::unordered_map<RowId, AccountSum*> by_id;
    for (auto& sum : sums) {
        by_id.emplace(sum.account.id, &sum);
    }

    const Period read{reach == Reach::history ? Date{} : period.from, period.to};
    const auto first = books.one<std::optional<Date>>("SELECT min(date) FROM journal_entries");
    const auto last = books.one<std::optional<Date>>("SELECT max(date) FROM journal_entries");
    // An empty journal has no first or last date. Leaving here also keeps the overlap measured
    // below from being negative.
    if (!first || !last || read.to < *first || *last < read.from) {
        return sums;
    }
    const auto found = [&](RowId account_id) {
        const auto sum = by_id.find(account_id);
        return sum == by_id.end() ? nullptr : sum->second;
    };

    // Streamed in the order the lines are stored, which seeks least and sorts nothing, when the stretch to read
    // spans most of the journal's days. Otherwise its lines are found through the entries' dates, which costs more
    // for each line but nothing for what lies outside.
    const auto days_read = std::max(read.from, *first).days_until(std::min(read.to, *last));
    // In a journal that spans 365 days, reading 200 of them streams (400 >= 365) and reading 100
    // goes through the dates (200 < 365). A journal of a single day streams.
    if (days_read * 2 >= first->days_until(*last)) {
        for (const auto& [account_id, net, date] : books.rows<std::tuple<RowId, Cents, Date>>(R"(
            SELECT l.account_id, l.debit_cents - l.credit_cents, e.date
            FROM journal_lines l CROSS JOIN journal_entries e ON e.id = l.entry_id)")) {
            // The query has no date condition, so lines outside the range are dropped here.
            if (auto* sum = found(account_id); sum != nullptr && read.from <= date && date <= read.to) {
                (date < period.from ? sum->before : sum->within) += net;
            }
        }
        return sums;
    }
    const auto add_lines = [&](CentsTotal AccountSum::* span, std::string_view dates, Date from, Date to) {
        for (const auto& [account_id, net] : books.rows<std::pair<RowId, Cents>>(fmt::format(R"(
            SELECT l.account_id, l.debit_cents - l.credit_cents
            FROM journal_entries e CROSS JOIN journal_lines l ON l.entry_id = e.id WHERE {})",
                                                                                             dates),
                                                                                 from, to)) {
            if (auto* sum = found(account_id)) {
                sum->*span += net;
            }
        }
    };
    // The first stretch stops short of `period.from` and the second includes it, so a line of that
    // day counts once. When the period alone is read, the first is left out.
    if (read.from < period.from) {
        add_lines(&AccountSum::before, "e.date >= ?1 AND e.date < ?2", read.from, period.from);
    }
    add_lines(&AccountSum::within, "e.date BETWEEN ?1 AND ?2", period.from, period.to);
    return sums;
}

AccountSum sum_account(db::Connection& books, ledger::Account account, Period period) {
    AccountSum sum{std::move(account)};
    // An income statement's account starts again with the period, so nothing before it is read.
    const auto from = ledger::is_income_statement(sum.account.type) ? period.from : Date{};
    // For an income statement's account `before` thus stays zero, and `closing()` equals `within`.
    for (const auto& [net, date] : books.rows<std::pair<Cents, Date>>(R"(
        SELECT debit_cents - credit_cents, date FROM journal_lines WHERE account_id = ?1 AND date BETWEEN ?2 AND ?3)",
                                                                      sum.account.id, from, period.to)) {
        (date < period.from ? sum.before : sum.within) += net;
    }
    return sum;
}

void add_account(ReportSection& section, const AccountSum& sum, Span span) {
    const auto& account = sum.account;
    // Tested in the wider type, so only a sum that is listed has to fit in `Cents`.
    if (const auto net = net_debit(sum, span); !net.is_zero()) {
        // A revenue account with 20 debited and 520 credited has a net of -500 and is listed as
        // 500.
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
    // Credits exceed debits when there is a profit: revenue of -1000 and expenses of 600 net to
    // -400, which gives 400.
    return -net_debits.cents();
}

} // namespace quorin::reports
