/*
 * Puts entries into the open company through the post_journal_entry command, and reads ids,
 * balances and account flags straight from its file through sql(). Accounts are named by number
 * and looked up on each call, so a test holds no ids. Both balance maps come from one query, which
 * differs only in whether an entry id is bound.
 */
#include "support/books_test.h"

#include "db/dates.h"
#include "ledger/accounts.h"

namespace quorin::test {
namespace {

Balances sum_lines(db::Connection& books, std::optional<RowId> entry_id) {
    // With no entry id the parameter is null and the lines of every entry count. HAVING drops
    // accounts that net to nothing: an entry that debits and credits 1010 by the same $500 leaves
    // no key for 1010.
    const auto sums = books.all<std::pair<std::string, Cents>>(R"(
        SELECT a.number, SUM(l.debit_cents - l.credit_cents) AS net
        FROM journal_lines l JOIN accounts a ON a.id = l.account_id
        WHERE ?1 IS NULL OR l.entry_id = ?1 GROUP BY a.number HAVING net <> 0)",
                                                               entry_id);
    return {sums.begin(), sums.end()};
}

} // namespace

RowId BooksTest::account(std::string_view number) {
    return ledger::account_id_by_number(sql(), number);
}

RowId BooksTest::tax_code(std::string_view code) {
    return sql().one<RowId>("SELECT id FROM tax_codes WHERE code = ?1", code);
}

ledger::NewJournalEntry BooksTest::transfer(std::string date, std::string_view debited, std::string_view credited,
                                            Cents amount) {
    ledger::NewJournalEntry entry{.date = std::move(date)};
    entry.debit(account(debited), amount);
    entry.credit(account(credited), amount);
    return entry;
}

RowId BooksTest::post(const ledger::NewJournalEntry& entry) {
    return call<RowId>("post_journal_entry", {{"entry", entry}});
}

Cents BooksTest::balance(std::string_view number, std::string_view through) {
    return ledger::account_balance(sql(), account(number), db::require_date(through));
}

Balances BooksTest::balances() {
    return sum_lines(sql(), std::nullopt);
}

Balances BooksTest::effect_of(RowId entry_id) {
    return sum_lines(sql(), entry_id);
}

std::vector<std::string> BooksTest::inactive_accounts_with_roles() {
    // A null in either settings column matches no account, so it adds nothing to the list.
    return sql().all<std::string>(R"(
        SELECT number FROM accounts
        WHERE NOT is_active
          AND (number IN ('1010', '1100', '1200', '2000', '2100', '2110', '2120', '2200', '2210', '2220', '2230',
                          '2240', '2500', '3000', '3100', '3200', '3900', '5100', '6000', '6010', '6020')
               OR id IN (SELECT stripe_account_id FROM invoice_settings)
               OR id IN (SELECT stripe_fee_account_id FROM invoice_settings))
        ORDER BY number)");
}

} // namespace quorin::test
