/*
 * Drives an accountant's changes on their whole way: entries and accounts are added in a copy of a
 * client's books, written to a file, previewed in the client's books and then applied there. The
 * test object itself plays the client, while `office` is a second program holding the copy, and
 * the two meet only through files under `mail`. A preview leaves the books as they were. An apply
 * names the file by path and digest and answers with the number of entries that were new. Files
 * repeat what earlier ones carried, so much here checks that nothing comes in twice.
 */
#include "accountant/bring_in.h"
#include "accountant/exchange_test.h"
#include "backups/backups.h"
#include "gst_hst/returns.h"
#include "platform/digest.h"
#include "reconciliation/reconciliations.h"
#include "reports/gifi.h"
#include "reports/trial_balance.h"

namespace quorin::test {
namespace {

using accountant::AccountRenumbering;
using accountant::AccountStatus;
using accountant::ChangesFile;
using accountant::ChangesPreview;
using accountant::Sender;

// Starts each test with the client's books sent once and the copy open. The rent entry is row 1 on
// both sides, so the first entry added to the copy is row 2.
class Changes : public ExchangeTest {
protected:
    // The entry has to be posted before the books are sent, or the copy would lack it and the two
    // trial balances could never agree. The spaces around the name and firm are deliberate: the
    // written file is expected to have them trimmed.
    Changes() {
        post(transfer("2026-01-05", "6100", "1010", 500'00_cents));
        send_books();
        open_copy();
        office.call("set_accountant_profile", {{"profile", Sender{" Pat Lee ", " North CPA "}}});
    }

    void add_account() {
        office.call("create_account", {{"account", ledger::NewAccount{"6955", "Van wear", "expense"}}});
    }
    // Answers with the number of entries in the file, not the number added since the last sending:
    // a second file holding one old and one new entry gives 2, and one with only an account gives
    // 0.
    json::Value send_changes() { return office.call("export_accountant_changes", file); }
    ChangesPreview preview() { return call<ChangesPreview>("preview_accountant_changes", file); }
    // Takes the digest from the file as it stands at the moment of the call, so a test may rewrite
    // the file and apply it without a preview in between.
    json::Value apply() { return call("apply_accountant_changes", applying(path)); }

    /// What the page sends to bring in the file whose changes it was shown.
    static Arguments applying(const std::string& at) {
        // The digest ties the request to exact bytes. Computing it here means it always matches,
        // so a test about a changed file must pass an older digest itself.
        return {{"path", at}, {"digest", platform::digest_of(platform::read_file(at))}};
    }

    /// A good file of one account and one entry, to be spoilt.
    ChangesFile sample() {
        // The account must exist in the copy before an entry can be posted to it. The memo has an
        // accented letter, a tab and quotation marks, so that the escaping of text is exercised
        // wherever the sample is used.
        add_account();
        adjust("2026-03-31", "6955", 12'50_cents, "Année\t\"1\"");
        send_changes();
        return accountant::read_changes(path);
    }

    // Renumbers accounts on their way in: the first number of each pair is the one in the file,
    // the second the one wanted in the client's books. It reads only `path`, so tests with several
    // files have their own version.
    ChangesPreview preview_of(const std::vector<AccountRenumbering>& renumbered) {
        return call<ChangesPreview>("preview_accountant_changes", {{"path", path}, {"renumbered", renumbered}});
    }
    // Keeps the digest that applying() worked out and adds the renumbering to it, since the choice
    // of numbers is sent with the request and is no part of the file.
    std::int64_t apply_of(const std::vector<AccountRenumbering>& renumbered) {
        auto arguments = applying(path);
        arguments.emplace_back("renumbered", renumbered);
        return call<std::int64_t>("apply_accountant_changes", arguments);
    }
    // Adds an account to either side's books, so one test can give the same number to different
    // accounts in both.
    RowId add(App& side, std::string number, std::string name, std::string type,
              std::optional<std::string> gifi_code = {}) {
        return side.call<RowId>("create_account",
                                {{"account", ledger::NewAccount{std::move(number), std::move(name), std::move(type),
                                                                std::move(gifi_code)}}});
    }

    /// Each account's balance, under the client's numbers for the copy's accounts that came in under others.
    static Balances trial_balance(App& side, const std::map<std::string, std::string>& numbers = {}) {
        Balances found;
        for (const auto& row : side.call<reports::TrialBalance>("trial_balance", {{"asOf", "2026-12-31"}}).lines) {
            const auto renamed = numbers.find(row.number);
            // Each row is looked up once by its own number, so with 4950 to 4951 and 4951 to 4952,
            // the copy's 4950 stops at 4951 and isn't carried on to 4952. Debits count as
            // positive, so revenue comes out negative.
            found[renamed == numbers.end() ? row.number : renamed->second] += row.debit_cents - row.credit_cents;
        }
        // Accounts without a balance are dropped, because either side may have made accounts that
        // the other has never heard of; only those with money on them have to agree.
        std::erase_if(found, [](const auto& account) { return account.second.is_zero(); });
        return found;
    }

    // Must stay above `file`, whose initialiser reads it: members are initialised in the order
    // they are declared.
    const std::string path = mail / "back.quorinchanges";
    const Arguments file{{"path", path}};
};

// Compares the file byte for byte, so key order, indentation and the written null all count. Only
// the account made in the copy is listed: 1010 appears on a line by number and name but not under
// "accounts", and the client's own rent entry isn't there at all.
TEST_F(Changes, AreWrittenInTheFilesLayout) {
    const auto sent = sample();
    // Doubled braces are single ones in the result. The uid is the copy's id followed by the
    // entry's row id, here 2, and cents are plain integers, so $12.50 is 1250.
    EXPECT_EQ(platform::read_file(path), fmt::format(R"({{
  "format": "quorin-accounting-changes",
  "version": 1,
  "booksId": "{0}",
  "copyId": "{1}",
  "company": "Acme Ltd.",
  "from": {{
    "name": "Pat Lee",
    "firm": "North CPA"
  }},
  "madeAt": "{2}",
  "accounts": [
    {{
      "number": "6955",
      "name": "Van wear",
      "type": "expense",
      "gifiCode": null
    }}
  ],
  "entries": [
    {{
      "uid": "{1}-2",
      "date": "2026-03-31",
      "memo": "Année\t\"1\"",
      "lines": [
        {{
          "accountNumber": "6955",
          "accountName": "Van wear",
          "description": "",
          "debitCents": 1250,
          "creditCents": 0
        }},
        {{
          "accountNumber": "1010",
          "accountName": "{3}",
          "description": "",
          "debitCents": 0,
          "creditCents": 1250
        }}
      ]
    }}
  ]
}})",
                                                     sql().one<std::string>("SELECT books_id FROM company_info"),
                                                     office.sql().one<std::string>("SELECT copy_id FROM company_info"),
                                                     sent.made_at, ledger::get_account(sql(), account("1010")).name));
}

TEST_F(Changes, ComeInOnceHoweverOftenTheyAreSent) {
    sample();
    // The client has carried on, so row ids no longer agree with the copy's.
    call("create_account", {{"account", ledger::NewAccount{"6956", "Tools", "expense"}}});
    // This takes row 2 in the client's books, the same row the accountant's entry has in the copy.
    // If entries were matched by row id, the accountant's would be mistaken for this one.
    post(transfer("2026-04-01", "6956", "1010", 1_cents));
    // Sending the books again while a copy is out must not stop that copy's changes from coming
    // in.
    send_books();

    const auto before = balances();
    EXPECT_EQ(preview().new_entries, 1);
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(apply(), 1);
    EXPECT_EQ(apply(), 0);

    // Dated before the entry already sent, so it comes first in the list although it was added
    // later. The $9.99 entry is voided before any sending and therefore reaches neither the file
    // nor the client.
    const auto earlier = adjust("2026-02-01", "6955", 100_cents);
    office.call("void_journal_entry", {{"id", adjust("2026-02-02", "6955", 999_cents)}});
    const auto listed = office.call("accountant_changes")["entries"];
    EXPECT_EQ(listed[0]["entryId"], earlier);
    EXPECT_EQ(listed[0]["sent"], false);
    EXPECT_EQ(listed[1]["sent"], true);
    // Both entries go into the file, the one sent before and the new one. From here on the new one
    // counts as sent, which is why voiding it is refused.
    EXPECT_EQ(send_changes(), 2);
    EXPECT_THAT(office.refusal("void_journal_entry", {{"id", earlier}}), StartsWith("You've already sent"));

    EXPECT_EQ(preview().entries[1].status, accountant::EntryStatus::already);
    EXPECT_EQ(apply(), 1);
    // $12.50 from the first file and $1.00 from the second; the entry that was in both is counted
    // once.
    EXPECT_EQ(balance("6955"), 13'50_cents);

    // SQLite's 'utc' modifier reads the text as local time and converts it. Giving every import
    // the same noon makes the date predictable, and the two applies that brought something in then
    // show as one line of 1 + 1 entries.
    sql().execute("UPDATE accountant_imports SET imported_at = datetime('2026-05-01 12:00', 'utc')");
    EXPECT_EQ(call("accountant_import_history"),
              R"json([{"from": "Pat Lee (North CPA)", "date": "2026-05-01", "entries": 2}])json"_json);
}

TEST_F(Changes, FromAPackageOpenedAgainAreNew) {
    const auto first = adjust("2026-03-31", "6100", 1_cents);
    send_changes();
    apply();
    open_copy();
    // The reopened copy starts from the package again and hands out the same row id, which the
    // test insists on. Only the copy's id in the uid then tells the two entries apart.
    ASSERT_EQ(adjust("2026-03-31", "6100", 20_cents), first);
    send_changes();
    EXPECT_EQ(apply(), 1);
    // $500.00 of rent, $0.01 from the first copy and $0.20 from the second.
    EXPECT_EQ(balance("6100"), 500'21_cents);
}

TEST_F(Changes, AreNotSentWithoutANameSomethingToSendAndAFile) {
    // Called on the client's side, where no name was ever set. The missing name is reported ahead
    // of the fact that these books aren't a copy, which the next but one check gets from another
    // command.
    EXPECT_EQ(failure("export_accountant_changes", file),
              "Enter your name, so your client knows who the changes are from.");
    EXPECT_EQ(failure("set_accountant_profile", {{"profile", Sender{" "}}}),
              "Enter your name, so your clients know who changes are from.");
    EXPECT_EQ(failure("accountant_changes"), "These aren't an accountant's copy of someone's books.");
    // The constructor gave `office` a name, so this gets past the first check and stops because
    // the copy has nothing of its own yet.
    EXPECT_EQ(office.failure("export_accountant_changes", file),
              "You haven't added any journal entries or accounts to send yet.");

    office.call("set_accountant_profile", {{"profile", Sender{"Pat", " "}}});
    EXPECT_EQ(office.call("accountant_profile"), R"({"name": "Pat", "firm": null})"_json);
    add_account();
    // A new account alone is enough to send. The answer is 0 because it counts entries, yet the
    // file is written, as the preview of it shows.
    EXPECT_EQ(send_changes(), 0);
    EXPECT_EQ(preview().from, "Pat");

    adjust("2026-03-31", "6955", 1_cents);
    // The sending above left an ordinary file at `path`, so a path below it has a file where a
    // folder should be.
    EXPECT_EQ(office.refusal("export_accountant_changes", {{"path", path + "/nowhere"}}),
              path + " isn't a folder, so nothing was saved. Choose another place, then try again.");
}

TEST_F(Changes, WithOneProblemBringNothingIn) {
    const auto good = sample();
    // The lock includes its own date, so the case dated 2026-01-31 is refused while the sample's
    // 2026-03-31 is not.
    call("set_locked_through", {{"date", "2026-01-31"}});
    call("set_account_active",
         {{"accountId", call<RowId>("create_account", {{"account", ledger::NewAccount{"6957", "Old van", "expense"}}})},
          {"active", false}});
    // Each case spoils one thing in a fresh copy of the good file, so the sentence can only come
    // from that change. The lambdas capture nothing and so convert to plain function pointers.
    const std::pair<void (*)(ChangesFile&), std::string> cases[] = {
        {[](auto& f) { f.accounts.push_back({"6100", "Rent", "asset"}); },
         "Account 6100 in your books is a different kind of account (expense)."},
        {[](auto& f) { f.accounts.push_back({"7777", "Odd", "odd"}); }, "Unknown account type: odd"},
        {[](auto& f) { f.accounts.push_back({" 77 ", "Short", "expense"}); },
         "An account number has four digits, and 77 doesn't. Bring it in under a four-digit number below"},
        {[](auto& f) { f.entries[0].lines[0].account_number = "6957"; },
         "Account 6957 Old van is inactive in your books. Make it active again in the Chart of Accounts, then "
         "choose this file again."},
        {[](auto& f) { f.accounts.clear(); }, "Account 6955 (Van wear) isn't in your books."},
        {[](auto& f) { f.entries[0].date = "2026-02-30"; }, "Enter a valid date"},
        {[](auto& f) { f.entries[0].date = "2026-01-31"; }, "locked"},
        {[](auto& f) { f.entries[0].lines[0].debit_cents = 1_cents; }, "Debits ($0.01) and credits ($12.50)"},
        {[](auto& f) { f.entries[0].lines.push_back({"1010", "", "", Cents{INT64_MAX}}); },
         "Line 3: " + beyond_bound("debit")},
    };
    // Nothing may come in from any case, or the entry would count as already there in the next one
    // and its fault might go unseen.
    for (const auto& [spoil, sentence] : cases) {
        auto spoilt = good;
        spoil(spoilt);
        accountant::write_changes(path, spoilt);
        EXPECT_FALSE(preview().can_apply);
        // Searches the whole reply as text, because the sentence may stand at an account, at an
        // entry or elsewhere in the preview.
        EXPECT_THAT(send("preview_accountant_changes", file), HasSubstr(sentence));
        EXPECT_THAT(refusal("apply_accountant_changes", applying(path)),
                    StartsWith("Some of these changes can't be brought in"));
    }
}

TEST_F(Changes, RepeatedInOneFileCountOnce) {
    // The second account differs only in the case of its name, and the second entry has the same
    // uid as the first. The repeated account is judged as if the first had already come in, so its
    // note speaks of the books although nothing has been applied yet.
    auto doubled = sample();
    doubled.accounts.push_back({"6955", "VAN WEAR", "expense"});
    doubled.entries.push_back(doubled.entries[0]);
    accountant::write_changes(path, doubled);
    EXPECT_EQ(preview().accounts[1].note, "Already in your books as Van wear.");
    EXPECT_EQ(apply(), 1);
}

// The client gave the accountant's new number to an account of another kind meanwhile. Neither side can change or
// drop an account, so the client brings it in under a free number, and every later file of the copy follows.
TEST_F(Changes, UnderAnotherNumberComeInOnceWithEveryLaterFile) {
    // These helpers stand in for the fixture's because this test keeps three files at once, each
    // under its own name, and goes back to the early ones at the end.
    const auto revenue = [&](App& side, std::string_view number, std::string_view name) {
        side.call("create_account",
                  {{"account", ledger::NewAccount{std::string{number}, std::string{name}, "revenue"}}});
    };
    const auto receive = [&](std::string_view number, Cents amount) { adjust("2026-03-31", "1010", number, amount); };
    const auto send_as = [&](std::string_view name) {
        const std::string sent = mail / std::string{name};
        office.call("export_accountant_changes", {{"path", sent}});
        return sent;
    };
    const auto preview_of = [&](const std::string& sent, const std::vector<AccountRenumbering>& renumbered) {
        return call<ChangesPreview>("preview_accountant_changes", {{"path", sent}, {"renumbered", renumbered}});
    };
    const auto apply_of = [&](const std::string& sent, const std::vector<AccountRenumbering>& renumbered) {
        auto arguments = applying(sent);
        arguments.emplace_back("renumbered", renumbered);
        return call<std::int64_t>("apply_accountant_changes", arguments);
    };

    revenue(office, "4950", "Other revenue");
    receive("4950", 100'00_cents);
    // Made after the copy was opened, so neither side knew of the other's 4950. The kinds differ,
    // revenue against expense, and that rules out merging them.
    call("create_account", {{"account", ledger::NewAccount{"4950", "Donations", "expense"}}});
    const auto first = send_as("1.quorinchanges");

    auto seen = preview_of(first, {});
    EXPECT_EQ(seen.accounts[0].status, AccountStatus::problem);
    EXPECT_EQ(seen.accounts[0].note, "Account 4950 in your books is a different kind of account (expense). Bring it in "
                                     "under another number below, and the entries on it go there too.");
    EXPECT_EQ(seen.accounts[0].free_number, "4951");
    // The client does have a 4950, but the entry must not land on it: while the file's account is
    // refused, its entries have nowhere to go.
    EXPECT_EQ(seen.entries[0].problem, "Account 4950 (Other revenue) isn't in your books.");
    EXPECT_THAT(refusal("apply_accountant_changes", applying(first)), StartsWith("Some of these changes"));

    // A number in use, one the file has for itself, or one that isn't four digits is refused at the account.
    call("create_account", {{"account", ledger::NewAccount{"4960", "Grants", "revenue"}}});
    // 4960 is refused even though it is revenue like the file's account, since a chosen number has
    // to be free. After each refusal a free number is still offered.
    for (const auto* number : {"4960", "1010", "496", "49600"}) {
        seen = preview_of(first, {{"4950", number}});
        EXPECT_EQ(seen.accounts[0].status, AccountStatus::problem) << number;
        EXPECT_TRUE(seen.accounts[0].free_number) << number;
        EXPECT_FALSE(seen.can_apply) << number;
    }
    // The file lists only 4950 as an account; 1010 is the file's own because a line of its entry
    // uses it.
    EXPECT_EQ(preview_of(first, {{"4950", "1010"}}).accounts[0].note,
              "Your accountant's file has an account 1010 of its own, so choose another number.");

    // Spaces around the chosen number are ignored. The note gives it trimmed, and the apply below
    // sends it without them.
    seen = preview_of(first, {{"4950", " 4951 "}});
    EXPECT_EQ(seen.accounts[0].status, AccountStatus::new_);
    EXPECT_EQ(seen.accounts[0].note, "Comes into your books as account 4951.");
    EXPECT_EQ(seen.new_entries, 1);
    EXPECT_EQ(apply_of(first, {{"4950", "4951"}}), 1);
    EXPECT_EQ(balance("4951"), -100'00_cents);
    EXPECT_EQ(balance("4950"), 0_cents);

    // The accountant carries on, and happens to take the number the client chose.
    revenue(office, "4951", "Interest");
    receive("4950", 5'00_cents);
    receive("4951", 7'00_cents);
    const auto second = send_as("2.quorinchanges");
    seen = preview_of(second, {});
    EXPECT_EQ(seen.accounts[0].note, "Already in your books as account 4951.");
    EXPECT_EQ(seen.accounts[1].status, AccountStatus::problem);
    EXPECT_EQ(seen.accounts[1].note, "Account 4951 in your books is where you brought in your accountant's account "
                                     "4950. Bring it in under another number below, and the entries on it go there "
                                     "too.");
    EXPECT_EQ(seen.accounts[1].free_number, "4952");
    // Only the new clash needs an answer. The choice of 4951 for 4950 is remembered from the first
    // file, so the $5.00 goes there and the $7.00 to 4952, while the $100.00 is already in.
    EXPECT_EQ(apply_of(second, {{"4951", "4952"}}), 2);

    // Every later file, and every earlier one, comes in as it stands, and nothing twice.
    receive("4951", 1'00_cents);
    const auto third = send_as("3.quorinchanges");
    EXPECT_EQ(preview_of(third, {}).new_entries, 1);
    EXPECT_TRUE(preview_of(third, {}).can_apply);
    EXPECT_EQ(apply_of(third, {}), 1);
    for (const auto& sent : {first, second, third}) {
        EXPECT_EQ(apply_of(sent, {}), 0);
        // A different choice for an account that has already come in changes nothing when the file
        // has no new entries: it is not refused, and no account moves to 4970.
        EXPECT_EQ(apply_of(sent, {{"4950", "4970"}}), 0);
    }

    // The copy's numbers are translated before comparing: its 4950 is the client's 4951 and its
    // 4951 the client's 4952.
    EXPECT_EQ(trial_balance(*this), trial_balance(office, {{"4950", "4951"}, {"4951", "4952"}}));
    EXPECT_EQ(balance("4952"), -8'00_cents);
    // The rent went out of 1010, and $100.00, $5.00, $7.00 and $1.00 came in: $113.00 in all.
    EXPECT_EQ(balance("1010"), -500'00_cents + 113'00_cents);
}

// Each sentence of the preview is followed as it is written, and the client's books then agree with the copy.
TEST_F(Changes, OnAnAccountTheClientMadeInactiveComeInOnceItIsActiveAgain) {
    // The copy was opened before this, so the account is still active there and the accountant can
    // post to it.
    const auto repairs = account("6190");
    call("set_account_active", {{"accountId", repairs}, {"active", false}});
    adjust("2026-03-31", "6190", 75'00_cents, "Van repair");
    send_changes();

    EXPECT_EQ(preview().entries[0].problem, "Account 6190 Repairs & Maintenance is inactive in your books. Make it "
                                            "active again in the Chart of Accounts, then choose this file again.");
    call("set_account_active", {{"accountId", repairs}, {"active", true}});
    EXPECT_TRUE(preview().can_apply);
    EXPECT_EQ(apply(), 1);
    EXPECT_EQ(trial_balance(*this), trial_balance(office));
}

// The client locked the period before sending: the accountant's year-end work for it still reaches the client, who
// chooses to open the period to bring it in.
TEST_F(Changes, InThePeriodTheClientLockedAreTakenByTheCopyAndBroughtInOnceTheClientMovesTheLock) {
    // The lock has to be set before the books are sent, so that the copy carries it. The copy
    // still accepts entries in the locked period, and the client's books decide whether to take
    // them.
    call("set_locked_through", {{"date", "2026-03-31"}});
    send_books();
    open_copy();
    office.call("set_accountant_profile", {{"profile", Sender{"Pat Lee"}}});

    adjust("2026-03-31", "6100", 40'00_cents, "Accrued rent");
    // Voided before it is sent, so it is left out: the file has 2 entries although 3 were posted.
    const auto mistake = adjust("2026-02-15", "6100", 1'00_cents, "Mistake");
    office.call("void_journal_entry", {{"id", mistake}});
    adjust("2026-04-01", "6100", 5'00_cents, "After");
    // Row 1 is the rent entry that came with the books. The accountant can void their own unsent
    // entries but not the client's.
    EXPECT_THAT(office.refusal("void_journal_entry", {{"id", 1}}), HasSubstr("in your client's books"));
    EXPECT_THAT(office.refusal("set_locked_through", {{"date", "2026-02-28"}}),
                StartsWith("This is an accountant's copy"));
    EXPECT_EQ(send_changes(), 2);

    auto seen = preview();
    // The date suggested is the day before the entry's own, the latest lock that still lets it in.
    EXPECT_EQ(seen.entries[0].problem,
              "It's dated in the period your books are locked through (2026-03-31), which you've closed. If you agree "
              "to the change, move the lock date in Settings to 2026-03-30 or earlier, then choose this file again.");
    // The April entry is fine by itself, but one entry with a problem holds back the whole file.
    EXPECT_EQ(seen.entries[1].status, accountant::EntryStatus::new_);
    EXPECT_FALSE(seen.can_apply);

    call("set_locked_through", {{"date", "2026-03-30"}});
    EXPECT_EQ(apply(), 2);
    EXPECT_EQ(trial_balance(*this), trial_balance(office));
}

// The two accounts share a number and a kind, so the accountant's goes into the client's, which the preview names,
// or is kept apart under a number the client chooses.
TEST_F(Changes, OnAnAccountOfTheClientsNumberAndKindButAnotherNameGoIntoItOrApart) {
    add(*this, "6550", "Software", "expense");
    // Posted after the copy was opened, so the copy knows nothing of it. That makes the $300.00 a
    // marker: it must be alone on 6550 once the accountant's account is kept apart.
    post(transfer("2026-02-01", "6550", "1010", 300'00_cents));
    add(office, "6550", "Depreciation", "expense");
    adjust("2026-03-31", "6550", 1'200'00_cents, "Year-end depreciation");
    send_changes();

    auto seen = preview();
    EXPECT_EQ(seen.accounts[0].status, AccountStatus::exists);
    EXPECT_EQ(seen.accounts[0].note, "Goes into your 6550 Software, and so do the entries on it. To keep them apart, "
                                     "bring it in under another number below.");
    EXPECT_EQ(seen.accounts[0].free_number, "6551");
    EXPECT_TRUE(seen.can_apply);

    // Merging was allowed, so this is a free choice and not the repair of a problem. Previewing it
    // commits to nothing; the apply has to send the same pair again.
    seen = preview_of({{"6550", "6551"}});
    EXPECT_EQ(seen.accounts[0].note, "Comes into your books as account 6551.");
    EXPECT_EQ(apply_of({{"6550", "6551"}}), 1);
    EXPECT_EQ(balance("6550"), 300'00_cents);
    EXPECT_EQ(balance("6551"), 1'200'00_cents);

    // The copy still calls the account 6550. With no renumbering given, the entry follows the
    // earlier choice to 6551 and not to the client's 6550, giving $1,200.00 + $100.00.
    adjust("2026-12-31", "6550", 100'00_cents, "December");
    send_changes();
    EXPECT_EQ(preview().accounts[0].note, "Already in your books as account 6551.");
    EXPECT_EQ(apply(), 1);
    EXPECT_EQ(balance("6551"), 1'300'00_cents);
}

TEST_F(Changes, MergedOnceIntoAnAccountOfTheClientsKeepGoingThere) {
    add(*this, "6550", "Software", "expense");
    add(office, "6550", "Depreciation", "expense");
    adjust("2026-03-31", "6550", 1'200'00_cents);
    send_changes();
    EXPECT_EQ(apply(), 1);
    EXPECT_EQ(balance("6550"), 1'200'00_cents);

    adjust("2026-12-31", "6550", 100'00_cents);
    send_changes();
    const auto seen = preview();
    EXPECT_EQ(seen.accounts[0].note, "Goes into your 6550 Software, as the entries on it did before.");
    // No number is offered any more: the first entry is already mixed into Software, and sending
    // later ones elsewhere would split one account of the copy over two of the client's.
    EXPECT_EQ(seen.accounts[0].free_number, std::nullopt);
    EXPECT_EQ(preview_of({{"6550", "6551"}}).accounts[0].note,
              "Earlier entries on it came into your 6550 Software, so the rest go there too. Choose the file again to "
              "bring it in there.");
    // The refused choice was only part of that preview, so applying without it works and the books
    // agree.
    EXPECT_EQ(apply(), 1);
    EXPECT_EQ(trial_balance(*this), trial_balance(office));
}

// A copy sent before the client brought another copy's account in under a number may have made that number its own.
TEST_F(Changes, AtANumberTheClientChoseForAnotherAreAConflictFromAnyCopy) {
    add(office, "4950", "Other revenue", "revenue");
    adjust("2026-03-31", "1010", "4950", 100'00_cents);
    const std::string first = mail / "first.quorinchanges";
    office.call("export_accountant_changes", {{"path", first}});
    add(*this, "4950", "Donations", "expense");

    // The books go out again before the first copy's file is brought in, so the second copy has no
    // 4951 and the accountant is free to make one.
    send_books();
    open_copy();
    office.call("set_accountant_profile", {{"profile", Sender{"Pat Lee"}}});
    add(office, "4951", "Interest earned", "revenue");
    adjust("2026-06-30", "1010", "4951", 7'00_cents);
    send_changes();

    // The fixture's apply_of() reads `path`, which holds the second copy's file, so the request
    // for the first is put together here.
    auto arguments = applying(first);
    arguments.emplace_back("renumbered", std::vector<AccountRenumbering>{{"4950", "4951"}});
    EXPECT_EQ(call<std::int64_t>("apply_accountant_changes", arguments), 1);
    // Both accounts are revenue, so by number and kind alone they would be merged. What stops it
    // is that the client chose 4951 for another account of the accountant's, even though that came
    // from a different copy.
    const auto seen = preview();
    EXPECT_EQ(seen.accounts[0].status, AccountStatus::problem);
    EXPECT_EQ(seen.accounts[0].note, "Account 4951 in your books is where you brought in your accountant's account "
                                     "4950. Bring it in under another number below, and the entries on it go there "
                                     "too.");
    EXPECT_EQ(seen.accounts[0].free_number, "4952");
    EXPECT_EQ(apply_of({{"4951", "4952"}}), 1);
    EXPECT_EQ(balance("4951"), -100'00_cents);
    EXPECT_EQ(balance("4952"), -7'00_cents);
}

// The copy can give a GIFI code only to an account it makes, so one that the client made meanwhile takes it there.
TEST_F(Changes, BringTheAccountantsGifiCodeIntoAnAccountOfTheClientsThatHasNone) {
    // The first account has no code and can take one. The second has a code that differs from the
    // accountant's, and the client's is kept.
    add(*this, "6555", "Bad debts", "expense");
    add(*this, "6556", "Licences", "expense", "8760");
    add(office, "6555", "Bad debts", "expense", "8590");
    add(office, "6556", "Licences", "expense", "8590");
    send_changes();

    auto seen = preview();
    EXPECT_EQ(seen.accounts[0].note, "It takes your accountant's GIFI code 8590, as it has none.");
    EXPECT_EQ(seen.accounts[1].note, "It keeps your GIFI code 8760, where your accountant's account has 8590. If "
                                     "theirs is right, change it in the Chart of Accounts.");
    // A code filled in is counted apart from entries and accounts, since both accounts already
    // exist here.
    EXPECT_EQ(std::tuple(seen.new_entries, seen.new_accounts, seen.new_gifi_codes), std::tuple(0, 0, 1));
    // The answer counts entries, so it is 0 although the code was written; the next preview, with
    // no code left to bring, proves that it was.
    EXPECT_EQ(apply(), 0);
    EXPECT_EQ(preview().new_gifi_codes, 0);

    // Posted to 6555, where the codes now agree. 6556 keeps different codes on the two sides, so
    // an amount on it would make the statements below differ.
    adjust("2026-03-31", "6555", 400'00_cents, "Written off");
    send_changes();
    EXPECT_EQ(apply(), 1);
    const auto statements = [](App& side) {
        return side.call<reports::GifiStatements>("gifi_report", {{"from", "2026-01-01"}, {"to", "2026-12-31"}});
    };
    const auto theirs = statements(office);
    const auto ours = statements(*this);
    EXPECT_EQ(json::to_value(ours.income_statement), json::to_value(theirs.income_statement));
    EXPECT_EQ(json::to_value(ours.unmapped), json::to_value(theirs.unmapped));
}

// An entry can come in where the client has filed a return or finished a reconciliation; the preview says so.
TEST_F(Changes, SayWhatTheyChangeBeyondTheLedger) {
    call("set_gst_hst_frequency", {{"frequency", "quarterly"}});
    post(transfer("2026-02-01", "1010", "2100", 4'900'00_cents));
    call("file_gst_hst_return",
         {{"input", gst_hst::FileInput{"2026-01-01", "2026-03-31", "2026-04-15"}}, {"today", "2026-04-15"}});
    // The statement balance is -$500.00 because the rent is the only entry on 1010 by the end of
    // January; the $4,900.00 comes in February.
    const auto january = call<RowId>(
        "start_reconciliation",
        {{"accountId", account("1010")}, {"statement", reconciliation::StatementInput{"2026-01-31", -500'00_cents}}});
    call("set_reconciliation_cleared",
         {{"id", january},
          {"lineIds", sql().all<RowId>("SELECT l.id FROM journal_lines l JOIN journal_entries e ON e.id = l.entry_id "
                                       "WHERE l.account_id = ?1 AND e.date <= '2026-01-31'",
                                       account("1010"))},
          {"cleared", true}});
    call("finish_reconciliation", {{"id", january}});

    // Posted out of date order on purpose: the preview lists entries by date, so the bank fee of
    // January 31 is entry 0 and this one is entry 1.
    adjust("2026-03-15", "1010", "2100", 970'00_cents, "Tax missed");
    adjust("2026-01-31", "6100", 10'00_cents, "Bank fee");
    adjust("2026-03-16", "6100", "4000", 1'00_cents, "Barter");
    adjust("2026-04-01", "6100", 10'00_cents, "After both");
    send_changes();

    constexpr std::string_view filed =
        "It changes the GST/HST period 2026-01-01 to 2026-03-31, which you've filed: with this file "
        "brought in, the books will show {}. Then record the change as an adjustment of that return on its GST/HST screen "
        "and ask the CRA to adjust the return you sent, or undo filing it and file it again.";
    constexpr std::string_view reconciled =
        "It changes 1010 {} on or before 2026-01-31, the statement date of its last finished "
        "reconciliation, so the account will no longer agree with that statement. It waits in the "
        "next reconciliation of 1010 {}, to be ticked when your statement shows it.";
    const auto bank = ledger::get_account(sql(), account("1010")).name;
    const auto seen = preview();
    ASSERT_EQ(seen.entries.size(), 4);
    // The fee also falls in the filed quarter, but it touches neither tax nor revenue, so only the
    // reconciliation is mentioned. Its date is the statement date itself, which still counts.
    EXPECT_EQ(seen.entries[0].notices, std::vector<std::string>{fmt::format(fmt::runtime(reconciled), bank, bank)});
    // Each says what the period will show once the whole file is in.
    const auto first_quarter = fmt::format(fmt::runtime(filed), "net tax of $5,870.00 (filed: $4,900.00), GST/HST "
                                                                "collected of $5,870.00 (filed: $4,900.00), sales and "
                                                                "other revenue of $1.00 (filed: $0.00)");
    EXPECT_EQ(seen.entries[1].notices, std::vector{first_quarter});
    EXPECT_EQ(seen.entries[2].notices, std::vector{first_quarter});
    // April 1 is after both the filed quarter and the statement date. Notices only inform, so the
    // file can still be applied.
    EXPECT_EQ(seen.entries[3].notices, std::vector<std::string>{});
    EXPECT_TRUE(seen.can_apply);
    EXPECT_EQ(apply(), 4);
}

// As the changes fuzzer found it: the account was made once, then refused as a number in use by every later preview.
TEST_F(Changes, NameAnAccountAsTheChartKeepsIt) {
    auto spaced = sample();
    // Spaces go around the number both on the account and on the lines, as the two have to be
    // trimmed alike to find each other.
    spaced.accounts[0] = {" 6955 ", " Van wear ", "expense"};
    for (auto& line : spaced.entries[0].lines) {
        line.account_number = fmt::format(" {} ", line.account_number);
    }
    accountant::write_changes(path, spaced);
    EXPECT_EQ(apply(), 1);
    EXPECT_EQ(balance("6955"), 12'50_cents);

    const auto again = preview();
    EXPECT_EQ(again.accounts[0].status, accountant::AccountStatus::exists);
    // No note means the name was also recognised as the same; had the spaces been kept, the
    // account would look like one of another name.
    EXPECT_EQ(again.accounts[0].note, std::nullopt);
    EXPECT_EQ(again.entries[0].status, accountant::EntryStatus::already);
    EXPECT_TRUE(again.can_apply);
    EXPECT_EQ(apply(), 0);
}

TEST_F(Changes, StopWhenSqliteEndsTheTransaction) {
    auto two = sample();
    // The second entry needs its own uid, or it would be passed over as a repeat. Its empty memo
    // lets it past the trigger, so it would be inserted if work went on after the first had
    // failed.
    two.entries.push_back(two.entries[0]);
    two.entries[1].uid = "second";
    two.entries[1].memo = "";
    // With no accounts to make and the lines moved to 6100, which the client has, the entries are
    // the only thing left that can fail.
    two.accounts.clear();
    for (auto& entry : two.entries) {
        entry.lines[0].account_number = "6100";
    }
    accountant::write_changes(path, two);
    // RAISE(ROLLBACK) ends the whole transaction, not just the statement. Anything inserted
    // afterwards would be outside it and stay in the books. The trigger fires during a preview
    // because a preview really inserts the entries before taking them back.
    sql().execute_script("CREATE TRIGGER fill_up BEFORE INSERT ON journal_entries WHEN NEW.memo <> '' "
                         "BEGIN SELECT RAISE(ROLLBACK, 'disk is full'); END");
    EXPECT_THAT(refusal("preview_accountant_changes", file), HasSubstr("disk is full"));
}

// The changes were read again to be brought in, so a file put in the previewed one's place brought in 200 entries of
// $500,000.00 that no one had seen. Only the file that was shown is brought in.
TEST_F(Changes, AreBroughtInOnlyAsTheyWereShown) {
    auto shown = sample();
    const auto seen = preview();
    auto swapped = shown;
    for (int copy = 0; copy < 200; ++copy) {
        auto entry = shown.entries.at(0);
        entry.uid += fmt::format("-{}", copy);
        // Both sides get the same amount and each copy its own uid, so every added entry is one
        // that could come in. Only the digest gives the swap away.
        entry.lines[0].debit_cents = entry.lines[1].credit_cents = 500'000'00_cents;
        swapped.entries.push_back(entry);
    }
    accountant::write_changes(path, swapped);
    const auto entries = sql().one<std::int64_t>("SELECT count(*) FROM journal_entries");
    EXPECT_EQ(refusal("apply_accountant_changes", {{"path", path}, {"digest", seen.digest}}),
              "That file has changed since its changes were shown, so nothing was brought in. Choose it again to see "
              "them.");
    EXPECT_EQ(sql().one<std::int64_t>("SELECT count(*) FROM journal_entries"), entries);
    accountant::write_changes(path, shown);
    // With the shown file back in place, its one entry comes in, so the refusal left nothing
    // behind that blocks a later try.
    EXPECT_EQ(call("apply_accountant_changes", {{"path", path}, {"digest", preview().digest}}), 1);
}

TEST_F(Changes, GoOnlyIntoTheBooksTheyCameFrom) {
    sample();
    EXPECT_EQ(office.refusal("apply_accountant_changes", applying(path)),
              "Bringing in an accountant's changes isn't available in an accountant's copy.");
    open_new_company("Other Inc.");
    const auto* elsewhere = "These changes are for Acme Ltd.'s books, from a copy sent from another company";
    EXPECT_THAT(refusal("apply_accountant_changes", applying(path)), StartsWith(elsewhere));
    // Having been sent themselves doesn't make these books a match: the file still belongs to
    // Acme's.
    send_books();
    EXPECT_THAT(refusal("apply_accountant_changes", applying(path)), StartsWith(elsewhere));
    // The demo is refused for being one before the question of whose books the file is for.
    sql().execute("UPDATE company_info SET is_demo = 1");
    EXPECT_THAT(refusal("apply_accountant_changes", applying(path)), HasSubstr("isn't available in the demo."));
}

// A backup made before the books were first sent is of the same books, so what the accountant sends comes in after
// it is restored.
TEST_F(ExchangeTest, ChangesComeIntoABackupMadeBeforeTheBooksWereSent) {
    // Built on ExchangeTest because the Changes constructor already sends the books, and this
    // backup has to be made before any sending. The restored books must have the same id as the
    // package, so that id can't first arise when they are sent.
    const auto made = call<backups::BackupRecord>("back_up_company");
    send_books();
    open_copy();
    office.call("set_accountant_profile", {{"profile", Sender{"Pat Lee", ""}}});
    adjust("2026-03-31", "6100", 12'50_cents);
    const auto changes = (mail / "back.quorinchanges").native();
    office.call("export_accountant_changes", {{"path", changes}});

    call("open_company",
         {{"file", call("restore_backup", as_inspected(*this, "restore_backup",
                                                       (Path{made.folder} / made.file_name).native()))["file"]}});
    EXPECT_EQ(call("apply_accountant_changes",
                   {{"path", changes}, {"digest", platform::digest_of(platform::read_file(changes))}}),
              1);
    // No rent was posted in this test, so the accountant's entry is the whole balance.
    EXPECT_EQ(balance("6100"), 12'50_cents);
}

TEST_F(Changes, AreReadByTheFormatsRules) {
    const auto good = json::to_text(sample());
    // Replaces the first match only. A part that isn't in the text makes std::string::replace
    // throw, so a case can't pass by quietly leaving the good file as it was. Parts are written
    // without spaces, as in the compact text.
    const auto with = [&](std::string_view part, std::string_view replacement) {
        return std::string{good}.replace(good.find(part), part.size(), replacement);
    };
    const std::string foreign = "That file isn't changes from an accountant.";
    const std::string newer = "Your accountant used a newer version";
    const std::string read = R"("canApply":true)";
    // Unknown keys, a missing optional one and a version below 1 are tolerated, and of a repeated
    // key the last value counts. A newer version is recognised from format and version alone, even
    // at a number too large for a signed 64-bit integer, but the version must be a whole number.
    // In "P\xE2t" the byte E2 begins a longer UTF-8 sequence that the t doesn't continue, so the
    // text can't be decoded at all.
    const std::pair<std::string, std::string> cases[] = {
        {with(R"("version":1)", R"("version":0,"extra":[{}])"), read},
        {with(R"(,"gifiCode":null)", ""), read},
        {with(R"("debitCents":1250)", R"("debitCents":"x","debitCents":1250)"), read},
        {R"({"format": "quorin-accounting-changes", "version": 2})", newer},
        {with(R"("version":1)", R"("version":18446744073709551615)"), newer},
        {with(R"("version":1)", R"("version":2.0)"), foreign},
        {with(R"("version":1)", R"("version":-1)"), foreign},
        {with(R"("version":1,)", ""), foreign},
        {with("quorin", "Quorin"), foreign},
        // An amount of its own, not the first "1250" of the file, which may stand in the copy's random id.
        {with(R"("debitCents":1250)", R"("debitCents":1250.0)"), foreign},
        {with(R"({"name":"Pat Lee","firm":"North CPA"})", R"(["Pat Lee",null])"), foreign},
        {"\xEF\xBB\xBF" + good, read},
        {good + "x", foreign},
        {with("Van wear", std::string(201, 'w')), foreign},
        {with("Année", std::string(4001, 'A')), foreign},
        // Our program writes no name with a tab or a line break, nor any text that turns around.
        {with("Van wear", R"(Van\twear)"), foreign},
        {with("Année", R"(Ann\u202Ee)"), foreign},
        {with("Année", R"(Année\r\n\tfin)"), read},
        // Nor any other text of its own: the firm, the company and an entry's id keep to one line too.
        {with("North CPA", R"(North\u001b[31mCPA)"), foreign},
        {with(R"("company":"Acme Ltd.")", R"("company":"Acme\nLtd.")"), foreign},
        {with(R"("company":"Acme Ltd.")", R"("company":"Acme\u200bLtd.")"), foreign},
        {with(R"("uid":")", R"("uid":"\u0000)"), foreign},
        {std::string(100'000, '['), foreign},
        {with("Pat", "P\xE2t"), "Couldn't read "},
    };
    // The raw reply holds either the preview or the error, so one search serves the files that are
    // read and those that are refused. The failure message is cut to 300 bytes because one text is
    // 100,000 brackets long.
    for (const auto& [text, reply] : cases) {
        platform::replace_file(path, text);
        EXPECT_THAT(send("preview_accountant_changes", file), HasSubstr(reply)) << text.substr(0, 300);
    }
    // Reading /dev/zero would never reach an end, so it has to be refused for what it is before
    // its contents are read or compared with a digest.
    EXPECT_EQ(refusal("apply_accountant_changes", {{"path", "/dev/zero"}, {"digest", ""}}),
              "/dev/zero isn't a file that can be read, but a pipe, a device or the like. Choose a file.");
}

} // namespace
} // namespace quorin::test
