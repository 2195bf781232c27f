/*
 * Sends texts that are too long, or that hold characters their field doesn't take, to the commands
 * that save entries, accounts, customers and companies, and compares the whole sentence of the
 * refusal. Each test then sends texts that must pass, so that a rule made too strict fails as
 * well. The second ends by writing a forbidden name straight into the database and opening the
 * books again, because the rule governs what is saved and not what is already stored.
 */
#include "ledger/accounts.h"
#include "sales/customers.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using LongText = BooksTest;

std::string text_of(std::size_t characters) {
    // Two bytes a character, so that the limit counts characters and not bytes.
    std::string text;
    for (std::size_t index = 0; index < characters; ++index) {
        text += "é";
    }
    return text;
}

// Each kind of text has room for any real use, and no more, however it is sent.
TEST_F(LongText, IsRefusedInASentenceThatNamesItsField) {
    // The two lengths vary apart, so that a refusal can be traced to the one field that is too
    // long.
    const auto entry = [&](std::size_t memo, std::size_t description) {
        auto typed = transfer("2026-03-01", "6100", "1010", 5_cents);
        typed.memo = text_of(memo);
        typed.lines.front().description = text_of(description);
        return typed;
    };
    // Each case is one character over its limit: 201 for names and numbers, 4,001 for memos,
    // descriptions and notes.
    const std::tuple<std::string, Arguments, std::string> cases[] = {
        {"post_journal_entry", {{"entry", entry(4001, 0)}}, "Keep the memo to 4,000 characters or fewer."},
        {"post_journal_entry", {{"entry", entry(0, 4001)}}, "Keep the description to 4,000 characters or fewer."},
        {"create_account",
         {{"account", ledger::NewAccount{"6280", text_of(201), "expense", {}}}},
         "Keep the name to 200 characters or fewer."},
        {"create_account",
         {{"account", ledger::NewAccount{text_of(201), "Training", "expense", {}}}},
         "Keep the number to 200 characters or fewer."},
        {"save_customer",
         {{"customer", sales::Customer{.name = "Bakery", .notes = text_of(4001)}}},
         "Keep the notes to 4,000 characters or fewer."},
        {"create_company",
         {{"name", text_of(201)}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}},
         "Keep the name to 200 characters or fewer."},
    };
    for (const auto& [command, arguments, sentence] : cases) {
        EXPECT_EQ(refusal(command, arguments), sentence) << command;
    }

    // The limits themselves are allowed: 4,000 characters pass here although they take 8,000
    // bytes, and 200 pass below for both number and name.
    call("post_journal_entry", {{"entry", entry(4000, 4000)}});
    call("create_account", {{"account", ledger::NewAccount{text_of(200), text_of(200), "expense", {}}}});
}

using HiddenCharacters = BooksTest;

// A control character or one that turns the text around would go out raw into every list, report and package.
TEST_F(HiddenCharacters, AreRefusedInANameAndKeptToLineBreaksInAMemo) {
    // Fields of one line share this sentence, and the field's name is put into it. A memo and an
    // address line may hold line breaks and tabs, so their refusals are worded differently.
    const auto one_line = [](std::string_view field) {
        return fmt::format("Keep the {} to one line, without tabs, control characters or characters that turn the "
                           "direction of the text.",
                           field);
    };
    const auto memo_sentence = "The memo can't hold control characters, or characters that turn the direction of the "
                               "text, other than line breaks and tabs.";
    // The number stays 6280 throughout. The refused cases save nothing, so it is still free when
    // an account is created with it at the end.
    const auto account = [](std::string name) {
        return Arguments{{"account", ledger::NewAccount{"6280", std::move(name), "expense", {}}}};
    };
    const auto entry = [&](std::string memo) {
        auto typed = transfer("2026-03-01", "6100", "1010", 5_cents);
        typed.memo = std::move(memo);
        return Arguments{{"entry", typed}};
    };
    // Texts with a zero byte give their length, since a plain literal would end at that byte:
    // "Bank", the zero and "fees" make 9. The isolates U+2066 and U+2069 are refused even as a
    // matching pair, and a control character at the very end counts as much as one inside.
    const std::tuple<std::string, Arguments, std::string> cases[] = {
        {"create_account", account(std::string{"Bank\0fees", 9}), one_line("name")},
        {"create_account", account("Bank\rfees"), one_line("name")},
        {"create_account", account("Bank\nfees"), one_line("name")},
        {"create_account", account("Bank\tfees"), one_line("name")},
        {"create_account", account("Bank \u202Eseef"), one_line("name")},
        {"create_account", account("Bank \u2066fees\u2069"), one_line("name")},
        {"create_account", account("Bank\x7f"), one_line("name")},
        {"save_customer", {{"customer", sales::Customer{.name = "Ann\nLee"}}}, one_line("name")},
        {"save_customer",
         {{"customer", sales::Customer{.name = "Ann", .contact_name = "A\tL"}}},
         one_line("contact name")},
        {"save_customer",
         {{"customer", sales::Customer{.name = "Ann", .email = "ann@example.com\t"}}},
         one_line("email")},
        {"save_customer", {{"customer", sales::Customer{.name = "Ann", .city = "Hali\u202Efax"}}}, one_line("city")},
        {"save_customer",
         {{"customer", sales::Customer{.name = "Ann", .address_line1 = std::string{"1 Main\0St", 9}}}},
         "The address line can't hold control characters, or characters that turn the direction of the text, other "
         "than line breaks and tabs."},
        {"post_journal_entry", entry(std::string{"Rent\0", 5}), memo_sentence},
        {"post_journal_entry", entry("Rent \u202E"), memo_sentence},
        {"create_company",
         {{"name", "Acme\nLtd."}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}},
         one_line("name")},
    };
    // No case may leave anything behind, as later ones use the same account number.
    for (const auto& [command, arguments, sentence] : cases) {
        EXPECT_EQ(refusal(command, arguments), sentence) << command << " " << arguments.front().text;
    }

    // Line breaks and tabs belong in a memo, and accents and other scripts anywhere.
    call("post_journal_entry", entry("March rent\r\n\tpaid by cheque"));
    // This is the account that the UPDATE below renames by its number.
    call("create_account", account("Frais bancaires – Café ☕"));
    call("save_customer", {{"customer", sales::Customer{.name = "Ann", .address_line1 = "Unit 4\n1 Main St"}}});
    // Books that already hold such a name still open and show it.
    sql().execute("UPDATE accounts SET name = 'Bank' || char(9) || 'fees' WHERE number = '6280'");
    // The commands would refuse such a name, so it was written by SQL. Closing and opening the
    // company shows that loading the books doesn't apply the rule to what they hold.
    call("close_company");
    call("open_company", {{"file", "acme-ltd.sqlite"}});
    // The answer is compared as raw JSON, where the tab appears as a backslash and a t.
    EXPECT_THAT(send("list_accounts"), HasSubstr(R"("Bank\tfees")"));
}

} // namespace
} // namespace quorin::test
