/*
 * Checks the layer that turns a JSON request into a command and its result into an answer: the
 * wording of argument errors, the forms a record may take, malformed requests and the state with
 * no company open. The tests run on the books that the fixture opens. Some go through its helpers,
 * while others read the raw answer, which holds either "ok" or "error".
 */
#include "commands/dispatch.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

using Dispatch = BooksTest;

TEST_F(Dispatch, SaysWhatIsWrongWithAnArgument) {
    const std::pair<json::Value, std::string> cases[] = {
        {"text", "invalid type: string, expected struct NewJournalEntry"},
        {R"(["2026-01-05"])"_json, "invalid length 1, expected struct NewJournalEntry with 3 elements"},
        {R"({"lines": []})"_json, "missing field `date`"},
        {R"({"date": "a", "date": "b", "lines": []})"_json, "duplicate field `date`"},
        {R"({"date": "a", "memo": null, "lines": []})"_json, "invalid type: null, expected a string"},
        {R"({"date": "a", "lines": [{"accountId": 1, "debitCents": 1.5}]})"_json,
         "invalid type: number `1.5`, expected i64"},
    };
    // Each reason follows this frame, which names the argument and the command. A missing argument
    // gets the frame too.
    const std::string frame = "invalid args `entry` for command `post_journal_entry`: ";
    for (const auto& [entry, reason] : cases) {
        EXPECT_EQ(refusal("post_journal_entry", {{"entry", entry}}), frame + reason);
    }
    EXPECT_EQ(refusal("post_journal_entry"), frame + "command post_journal_entry missing required key entry");
    EXPECT_THAT(failure("create_company", {{"name", "B"}, {"fiscalYearStartMonth", -1}}), HasSubstr("expected u32"));
}

TEST_F(Dispatch, TakesARecordAsAListAndIgnoresUnknownKeys) {
    call("post_journal_entry",
         {{"entry", R"(["2026-01-05", "", [[1, "", 5], {"accountId": 2, "creditCents": 5, "colour": 0}]])"_json},
          {"extra", 1}});
    // In the list form, the places stand for account, description and debit, so [1, "", 5] debits
    // account 1 by 5 cents. The unknown "colour" and "extra" change nothing.
    EXPECT_EQ(balances(), (Balances{{"1000", 5_cents}, {"1010", -5_cents}}));
}

TEST_F(Dispatch, AnswersWhateverItIsSentAndCarriesOn) {
    // The last case holds a real zero byte once its JSON escape is read. Its expected text gives
    // the length, 33, because a plain literal would end at that byte. The 5,000 open brackets must
    // end in a parse error and not exhaust the stack.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"cmd": "List_accounts"})", "Command List_accounts not found"},
        {"{\n\"cmd\": }", "at line 2 column 8"},
        {"{\"cmd\": \"list_\xff\"}", "holds bytes that are no UTF-8 character"},
        {R"({"cmd": "list_accounts"} x)", "at line 1 column"},
        {std::string(5000, '['), "at line 1 column"},
        {"", "at line 1 column 1"},
        {"[]", "names its command"},
        {R"({"cmd": "list_accounts\u0000x"})", std::string{"Command list_accounts\0x not found", 33}},
    };
    for (const auto& [request, error] : cases) {
        EXPECT_THAT(json::read<std::string>(json::parse(commands::dispatch(state, request))["error"]),
                    HasSubstr(error));
    }
    // The bad requests must leave the company open.
    EXPECT_EQ(call("current_company")["name"], "Acme Ltd.");
}

TEST_F(Dispatch, NeedsAnOpenCompany) {
    EXPECT_EQ(send("close_company"), R"({"ok":null})");
    EXPECT_EQ(send("list_accounts"), R"({"error":"No company is open"})");
    EXPECT_EQ(send("current_company"), R"({"ok":null})");
}

TEST_F(Dispatch, NoticesAnotherCompanyOpenedDuringAWait) {
    const auto file = commands::current_company_path(state).value();
    // The callback does nothing, so an error here comes from the check of the open file.
    const auto carry_on = [&] { return error_of([&] { state.with_same_books(file, "Switched.", [](auto&) {}); }); };

    open_new_company("Other");
    EXPECT_EQ(carry_on(), "Switched.");
    call("close_company");
    EXPECT_EQ(carry_on(), "Switched.");
    // Opening the same file again is enough to carry on, although it was closed in between.
    call("open_company", {{"file", file}});
    EXPECT_EQ(carry_on(), "No error");
}

} // namespace
} // namespace quorin::test
