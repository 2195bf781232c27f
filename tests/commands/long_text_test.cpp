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
    const auto entry = [&](std::size_t memo, std::size_t description) {
        auto typed = transfer("2026-03-01", "6100", "1010", 5_cents);
        typed.memo = text_of(memo);
        typed.lines.front().description = text_of(description);
        return typed;
    };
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

    call("post_journal_entry", {{"entry", entry(4000, 4000)}});
    call("create_account", {{"account", ledger::NewAccount{text_of(200), text_of(200), "expense", {}}}});
}

} // namespace
} // namespace quorin::test
