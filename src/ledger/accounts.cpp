/*
 * Reads and maintains the chart of accounts and works out balances. Full accounts are read through
 * one shared select, and the T2125 line in effect is worked out on each as it is loaded. The find
 * functions return nothing for a missing account, while their counterparts refuse with a message.
 * An account can be made inactive only when the program has no role for it and its balance is
 * zero.
 */
#include "ledger/accounts.h"

#include "base/text.h"
#include "ledger/tax_mapping.h"
#include "t2125/lines.h"

#include <algorithm>

namespace quorin::ledger {
namespace {

const std::string select_accounts =
    "SELECT id, number, name, type, is_active, is_system, gifi_code, t2125_line FROM accounts ";

void work_out_t2125_line(Account& account) {
    // Only revenue, cost of sales and expense accounts get a line; for the others t2125_effective
    // stays empty, even when a t2125_line is stored.
    if (is_income_statement(account.type)) {
        account.t2125_effective = t2125::effective_line(account.t2125_line, account.gifi_code);
    }
}

} // namespace

std::vector<Account> list_accounts(db::Connection& books) {
    auto accounts = books.all<Account>(select_accounts + "ORDER BY number");
    for (auto& account : accounts) {
        work_out_t2125_line(account);
    }
    return accounts;
}

std::optional<Account> find_account(db::Connection& books, RowId id) {
    auto account = books.find<Account>(select_accounts + "WHERE id = ?1", id);
    if (account) {
        work_out_t2125_line(*account);
    }
    return account;
}

Account get_account(db::Connection& books, RowId id) {
    return required(find_account(books, id), "Account not found.");
}

bool is_control_account(const Account& account) {
    return account.number == account_number::receivables || account.number == account_number::payables;
}

void require_active(const Account& account) {
    require(account.is_active, "{} {} is inactive. Make it active again in the Chart of Accounts to post to it.",
            account.number, account.name);
}

std::optional<RowId> find_account_id(db::Connection& books, std::string_view number) {
    return books.find<RowId>("SELECT id FROM accounts WHERE number = ?1", number);
}

RowId account_id_by_number(db::Connection& books, std::string_view number) {
    return required(find_account_id(books, number), "Account {} is missing from the chart of accounts.", number);
}

Cents account_balance(db::Connection& books, RowId account_id, Date through) {
    // The months before the day's, as the books keep them, and that month's lines up to the day.
    const auto month = through.iso().substr(0, 7);
    // For the 15th of March this adds the stored totals through February to the journal lines of
    // March 1 to 15, so no more than one month of lines is summed. ISO dates sort as text in date
    // order, which both comparisons rely on. The result holds only while account_months agrees
    // with journal_lines.
    return books.one<Cents>(R"(
        SELECT COALESCE((SELECT SUM(net_debit_cents) FROM account_months WHERE account_id = ?1 AND month < ?2), 0)
             + COALESCE((SELECT SUM(debit_cents - credit_cents) FROM journal_lines
                         WHERE account_id = ?1 AND date >= ?2 || '-01' AND date <= ?3), 0))",
                            account_id, month, through);
}

RowId create_account(db::Connection& books, const NewAccount& account) {
    const auto number = text::trim(account.number);
    const auto name = text::trim(account.name);
    require(!number.empty() && !name.empty(), "Account number and name are required.");
    const auto type = required(from_text<AccountType>(account.type), "Unknown account type: {}", account.type);
    // Inactive accounts are found too, so their numbers can't be taken again.
    require(!find_account_id(books, number), "Account number {} is already in use.", number);
    return books.insert("INSERT INTO accounts (number, name, type, gifi_code) VALUES (?1, ?2, ?3, ?4)", number, name,
                        type, check_gifi_code(account.gifi_code, type));
}

void set_account_active(db::Connection& books, RowId account_id, bool active) {
    const auto account = get_account(books, account_id);
    // Making an account active again needs none of these checks.
    if (!active) {
        // The starter chart marks only some of those the program posts to by number as its own.
        require(!account.is_system &&
                    std::ranges::find(account_number::with_roles, account.number) == account_number::with_roles.end(),
                "{} {} is used by the program itself, so it stays active.", account.number, account.name);
        // With no date given, the balance runs to the latest date, so entries dated ahead count as
        // well.
        const auto balance = account_balance(books, account_id);
        require(balance.is_zero(),
                "{} {} has a balance of {}, so it stays active. "
                "Move the balance to another account with a journal entry first.",
                account.number, account.name, balance.abs());
    }
    books.execute("UPDATE accounts SET is_active = ?1 WHERE id = ?2", active, account_id);
}

} // namespace quorin::ledger
