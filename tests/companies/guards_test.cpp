/*
 * Checks the two kinds of company that limit what may be done in them: an accountant's copy and
 * the demo. Both are set up by writing straight to company_info, and the guards are then tried
 * through commands or called directly. In a copy, what matters is whether an entry is the
 * client's, already sent, or still the accountant's own.
 */
#include "companies/demo_guards.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

class AccountantsCopy : public BooksTest {
protected:
    AccountantsCopy() {
        sql().execute(
            "UPDATE company_info SET copy_id = 'c', copy_made_at = '2026-03-14 09:00:00', copy_base_entry_id = ?1",
            clients_entry);
        // Opened again so that the company is loaded with the copy's columns already set.
        call("open_company", {{"file", "acme-ltd.sqlite"}});
    }

    // Members are initialised in this order before the constructor's body runs. So rent exists
    // when it is posted, and the client's entry is in the books before they become a copy.
    ledger::NewJournalEntry rent = transfer("2026-03-01", "6100", "1010", 500'00_cents);
    RowId clients_entry = post(rent);
};

TEST_F(AccountantsCopy, TakesEntriesAndAccountsAndNothingElse) {
    const auto own = post(rent);
    call("update_journal_entry", {{"id", own}, {"entry", transfer("2026-03-02", "6110", "1010", 80'00_cents)}});
    EXPECT_EQ(balance("6110"), 80'00_cents);
    call("create_account", {{"account", json::Object{{"number", "6300"}, {"name", "Training"}, {"type", "expense"}}}});

    const std::pair<std::string, Arguments> others[] = {
        {"set_locked_through", {{"date", "2026-01-31"}}},
        {"set_modules", {{"modules", json::Array{}}}},
        {"set_account_gifi", {{"accountId", account("6100")}}},
    };
    for (const auto& [command, arguments] : others) {
        EXPECT_THAT(refusal(command, arguments), StartsWith("This is an accountant's copy, so it only takes"));
    }
}

TEST_F(AccountantsCopy, KeepsWhatTheClientHasAsItIs) {
    // Three entries follow the client's: one sent, one unsent and one voided. The voided one
    // counts as neither, which gives 2 own entries and 1 unsent.
    const auto sent = post(rent);
    post(rent);
    call("void_journal_entry", {{"id", post(rent)}});
    sql().execute("INSERT INTO accountant_sent (journal_entry_id) VALUES (?1)", sent);

    EXPECT_THAT(refusal("void_journal_entry", {{"id", clients_entry}}),
                StartsWith("This entry is in your client's books"));
    EXPECT_THAT(refusal("void_journal_entry", {{"id", sent}}), StartsWith("You've already sent this entry"));
    EXPECT_EQ(call("current_company")["accountantCopy"],
              R"({"madeAt": "2026-03-14 09:00:00", "ownEntries": 2, "unsentEntries": 1})"_json);
}

using DemoGuards = BooksTest;

TEST_F(DemoGuards, ApplyOnlyInTheDemo) {
    // Both guards are kept as callables, so the same calls can be tried before and after the
    // company becomes a demo.
    const auto import = [&] { companies::refuse_in_demo(sql(), "Importing from Wave"); };
    const auto use_live_key = [&] { companies::check_stripe_key(sql(), "sk_live_1"); };
    EXPECT_NO_THROW(import());
    EXPECT_NO_THROW(use_live_key());

    sql().execute("UPDATE company_info SET is_demo = 1");
    EXPECT_EQ(error_of(import), "Importing from Wave isn't available in the demo.");
    EXPECT_THAT(error_of(use_live_key), StartsWith("The demo only accepts Stripe test keys"));
    EXPECT_NO_THROW(companies::check_stripe_key(sql(), "rk_test_1"));
}

} // namespace
} // namespace quorin::test
