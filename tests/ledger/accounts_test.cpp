/*
 * Checks the chart of accounts through its commands: creating accounts, making them inactive, and
 * giving them GIFI codes and T2125 lines. Most tests change an account and read it back from the
 * list, or compare the sentence of a refusal. Whether an account can be retired depends on the
 * program's own use of it and on its balance, so some tests post or void entries first. The last
 * test calls the mapping from GIFI code to T2125 line directly, without a company.
 */
#include "ledger/accounts.h"
#include "sales/customers.h"
#include "sales/invoice_entry.h"
#include "support/books_test.h"
#include "support/old_company_file.h"
#include "t2125/lines.h"

#include <fmt/ranges.h>

namespace quorin::test {
namespace {

using ledger::NewAccount;

class Accounts : public BooksTest {
protected:
    // The number has to be in the chart, because the search result is dereferenced as it is. The
    // account is returned by value, since the list it was found in ends with the call.
    ledger::Account listed(std::string_view number) {
        const auto chart = call<std::vector<ledger::Account>>("list_accounts");
        return *std::ranges::find(chart, number, &ledger::Account::number);
    }
};

TEST_F(Accounts, AreCreatedTrimmedAndActive) {
    // All four fields are trimmed. No T2125 line is chosen, so the effective one, 9270, is worked
    // out from the GIFI code 8876.
    call("create_account", {{"account", NewAccount{" 6280 ", " Training ", "expense", " 8876 "}}});
    EXPECT_EQ(json::to_value(listed("6280")), R"({"id": 59, "number": "6280", "name": "Training", "type": "expense",
        "isActive": true, "isSystem": false, "gifiCode": "8876", "t2125Line": null, "t2125Effective": "9270"})"_json);

    // Several cases hold two faults and so fix the order of the checks: a blank number comes
    // before a wrong type, and a number in use before a bad GIFI code. Types are matched by case,
    // so Expense is unknown. 8300 and 8299 each lie one step outside the range for their type.
    const std::pair<NewAccount, std::string> cases[] = {
        {{" ", "Name", "wrong"}, "Account number and name are required."},
        {{"7000", "Name", "Expense"}, "Unknown account type: Expense"},
        {{"1000 ", "Name", "asset", "bad"}, "Account number 1000 is already in use."},
        {{"7000", "Name", "expense", "+881"}, "A GIFI code is four digits, like 8810."},
        {{"7000", "Name", "revenue", "8300"}, "Revenue accounts use GIFI codes 8000 to 8299."},
        {{"7000", "Name", "cost_of_sales", "8299"}, "Cost of sales accounts use GIFI codes 8300 to 8519."},
    };
    for (const auto& [account, sentence] : cases) {
        EXPECT_EQ(refusal("create_account", {{"account", account}}), sentence);
    }
}

TEST_F(Accounts, StayActiveWhileTheyAreNeeded) {
    const auto retire = [&](RowId id) { return Arguments{{"accountId", id}, {"active", false}}; };
    // Debits 1010 and credits 2400, so both accounts now have a balance. For 1010 the refusal
    // still gives the program's use of it as the reason, which shows that this is checked first.
    const auto entry = post(transfer("2026-01-05", "1010", "2400", 12'34_cents));
    EXPECT_EQ(refusal("set_account_active", retire(0)), "Account not found.");
    EXPECT_EQ(refusal("set_account_active", retire(account("1010"))),
              "1010 Chequing Account is used by the program itself, so it stays active.");
    EXPECT_THAT(refusal("set_account_active", retire(account("2400"))),
                StartsWith("2400 Credit Card Payable has a balance of $12.34, so it stays active."));

    // Voiding brings 2400 back to zero, which is what lets it be retired.
    call("void_journal_entry", {{"id", entry}});
    call("set_account_active", retire(account("2400")));
    EXPECT_FALSE(listed("2400").is_active);
}

// Invoices, payments, bills, the owner's account, payroll and the imports post to these by number, whatever the user
// chose: none can be made inactive, and books from before, where some could, have them active again.
TEST_F(Accounts, ThatTheProgramPostsToByNumberStayActive) {
    for (const auto number : ledger::account_number::with_roles) {
        const auto found = listed(number);
        EXPECT_EQ(refusal("set_account_active", {{"accountId", found.id}, {"active", false}}),
                  fmt::format("{} {} is used by the program itself, so it stays active.", number, found.name));
    }

    const auto earlier = home / "earlier.sqlite";
    // Puts the file in a state that the command above refuses, by writing to the table directly.
    // Opening the file is then what has to repair it.
    old_company_file(earlier, 34).execute("UPDATE accounts SET is_active = 0 WHERE number IN ('1100', '2500', '3200')");
    auto books = db::open_company_file(earlier);
    // Joining with quotes and commas gives a list such as '1100', '2500'. An account that is still
    // inactive would make the count fall short of the list's size.
    EXPECT_EQ(books.one<int>(fmt::format("SELECT count(*) FROM accounts WHERE is_active AND number IN "
                                         "('{}')",
                                         fmt::join(ledger::account_number::with_roles, "', '"))),
              ledger::account_number::with_roles.size());
}

// A document's entry is the program's, so its lines are no guide to which of the user's accounts stands in the way.
TEST_F(Accounts, ThatAreInactiveAreNamedWhenADocumentCantPostToThem) {
    const sales::Customer bakery{.name = "Bakery", .terms_days = 30, .is_active = true};
    const sales::InvoiceInput sale{{},
                                   call<RowId>("save_customer", {{"customer", bakery}}),
                                   "2026-03-01",
                                   "2026-03-01",
                                   "",
                                   false,
                                   {{account("4900"), "", 100, 5'00_cents}}};
    const auto id = call<RowId>("save_invoice", {{"invoice", sale}, {"post", true}});
    // Moves the invoice's $5.00 from 4900 to 4000. Without this 4900 would have a balance and
    // couldn't be made inactive in the next step.
    post(transfer("2026-03-02", "4900", "4000", 5'00_cents));
    call("set_account_active", {{"accountId", account("4900")}, {"active", false}});
    EXPECT_EQ(refusal("void_invoice", {{"id", id}}),
              "4900 Other Income is inactive. Make it active again in the Chart of Accounts to post to it.");
}

TEST_F(Accounts, FollowTheirGifiCodeUntilGivenALine) {
    const auto meals = account("6270");
    // A chosen line wins over the one from the GIFI code, a blank one clears the choice, and with
    // neither there is no line at all.
    call("set_account_t2125", {{"accountId", meals}, {"line", " 0000 "}});
    EXPECT_EQ(listed("6270").t2125_effective, "0000");
    call("set_account_t2125", {{"accountId", meals}, {"line", " "}});
    EXPECT_EQ(listed("6270").t2125_effective, "8523");
    call("set_account_gifi", {{"accountId", meals}, {"gifiCode", nullptr}});
    EXPECT_EQ(listed("6270").t2125_effective, std::nullopt);

    // 8811 is a line that GIFI codes can lead to, as the table below shows, but it doesn't suit a
    // revenue account such as 4000.
    EXPECT_THAT(refusal("set_account_t2125", {{"accountId", account("4000")}, {"line", "8811"}}),
                StartsWith("Line 8811 isn't a T2125 line for this kind of account."));
    EXPECT_EQ(refusal("set_account_t2125", {{"accountId", account("1000")}, {"line", "0000"}}),
              "Only income and expense accounts go on the T2125.");
}

TEST(T2125Lines, PutExceptionsBeforeTheirRanges) {
    // Neighbouring codes show an exception beside its range: 8811 keeps its own line while 8812
    // falls to 8810, and 9224 keeps its own while 9226 falls to 9270. Codes outside the ranges,
    // and an empty one, give no line.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"8300", "8500"}, {"8500", "8500"}, {"8518", "8450"}, {"8650", "0000"}, {"8811", "8811"}, {"8812", "8810"},
        {"9224", "9224"}, {"9226", "9270"}, {"9999", "0000"}, {"2680", {}},     {"10000", {}},    {"", {}},
    };
    for (const auto& [code, line] : cases) {
        EXPECT_EQ(t2125::line_for_gifi(code), line) << code;
    }
}

} // namespace
} // namespace quorin::test
