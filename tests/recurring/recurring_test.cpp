/*
 * Exercises recurring entries through the application's commands, from creation to deletion. The
 * fixture builds a rent of 500.00 that debits 6100 and credits 1010, and each test varies its
 * frequency, first date or end date. Skipping or posting moves an entry on to its next date, so
 * the tests read that date, the lists and the ledger balances after each step.
 */
#include "recurring/entries.h"
#include "support/books_test.h"

namespace quorin::test {
namespace {

class Recurring : public BooksTest {
protected:
    recurring::RecurringInput rent(std::string frequency, std::string start, std::optional<std::string> end = {}) {
        // The date goes into the input and into the transfer, so it is copied here; moving it
        // would leave the transfer without one.
        return {" Rent ", std::move(frequency), start, std::move(end),
                transfer(start, "6100", "1010", 500'00_cents).lines};
    }

    RowId create(const recurring::RecurringInput& input) { return call<RowId>("create_recurring", {{"input", input}}); }
    std::string next_date(RowId id) { return *call("get_recurring", {{"id", id}})["nextDate"].string(); }

    // Checks on the way that each entry is for 500.00, and keeps the command's order so that
    // callers can test the sorting too.
    std::vector<RowId> ids(std::string_view command, const Arguments& arguments = {}) {
        std::vector<RowId> found;
        for (const auto& entry : call<std::vector<recurring::RecurringSummary>>(command, arguments)) {
            EXPECT_EQ(entry.amount_cents, 500'00_cents);
            found.push_back(entry.id);
        }
        return found;
    }
};

// Monthly from January 31 gives February 28 and then March 31, not March 28, and yearly from
// February 29 is back on the 29th in 2028.
TEST_F(Recurring, CountsEveryDateFromTheFirst) {
    const std::pair<std::string, std::vector<std::string>> schedules[] = {
        {"weekly", {"2025-01-31", "2025-02-07", "2025-02-14"}},
        {"biweekly", {"2025-12-24", "2026-01-07", "2026-01-21"}},
        {"monthly", {"2025-01-31", "2025-02-28", "2025-03-31", "2025-04-30"}},
        {"quarterly", {"2024-08-31", "2024-11-30", "2025-02-28", "2025-05-31"}},
        {"yearly", {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29"}},
    };
    for (const auto& [frequency, dates] : schedules) {
        const auto id = create(rent(frequency, dates.front(), ""));
        for (const auto& date : dates) {
            EXPECT_EQ(next_date(id), date) << frequency;
            call("skip_recurring", {{"id", id}});
        }
    }
    // Skipping moves the date on but posts nothing.
    EXPECT_THAT(balances(), IsEmpty());
}

TEST_F(Recurring, IsDueUntilItEndsAndReopensWhenChanged) {
    const auto april = create(rent("monthly", "2025-04-01"));
    // Ends on its first date, so one posting uses it up.
    const auto once = create(rent("monthly", "2025-01-01", "2025-01-01"));
    const auto march = create(rent("monthly", "2025-03-01"));
    EXPECT_THAT(ids("due_recurring", {{"today", "2025-03-01"}}), ElementsAre(once, march));

    // The batch stops at the entry that has ended, and keeps what it posted before that.
    EXPECT_EQ(failure("post_recurring_as_is", {{"ids", std::vector{once, once, march}}}),
              "This recurring entry has ended.");
    EXPECT_EQ(balance("6100", "2025-01-01"), 500'00_cents);
    EXPECT_EQ(balance("6100"), 500'00_cents);
    // The ended entry comes last, although it started first.
    EXPECT_THAT(ids("list_recurring"), ElementsAre(march, april, once));
    EXPECT_THAT(ids("due_recurring", {{"today", "2030-01-01"}}), ElementsAre(march, april));

    // The new input has no end date, which reopens the entry.
    call("update_recurring", {{"id", once}, {"input", rent("weekly", "2025-02-10")}});
    // The next date is a week after the scheduled 2025-02-10, whatever the date of the entry
    // posted.
    call("post_recurring", {{"id", once}, {"entry", transfer("2025-06-01", "6110", "1010", 80'00_cents)}});
    EXPECT_EQ(next_date(once), "2025-02-17");

    call("delete_recurring", {{"id", once}});
    EXPECT_THAT(ids("list_recurring"), ElementsAre(march, april));
    EXPECT_EQ(balance("1010"), -580'00_cents);
}

TEST_F(Recurring, PostAndRepeatDoesBothOrNeither) {
    const auto entry = transfer("2025-01-31", "6100", "1010", 500'00_cents);
    const std::pair<recurring::RecurringInput, std::string> refused[] = {
        {rent("daily", "2025-01-31"), "Choose how often it repeats."},
        {rent("monthly", "2025-02-30"), "Enter a valid date (YYYY-MM-DD)."},
        {rent("monthly", "2025-01-31", "2025-02-30"), "Enter a valid end date (YYYY-MM-DD), or leave it blank."},
        {rent("monthly", "2025-01-31", "2025-01-30"), "The end date is before the first date."},
    };
    for (const auto& [input, sentence] : refused) {
        EXPECT_EQ(refusal("post_and_repeat", {{"entry", entry}, {"input", input}}), sentence);
    }

    const Arguments arguments{{"entry", entry}, {"input", rent("monthly", "2025-01-31")}};
    EXPECT_EQ(effect_of(call<RowId>("post_and_repeat", arguments)).at("6100"), 500'00_cents);
    // The entry posted stands for the first date, so the schedule already waits for the second.
    EXPECT_EQ(next_date(ids("list_recurring").at(0)), "2025-02-28");

    // The same arguments worked a moment ago; now the entry's date is locked.
    call("set_locked_through", {{"date", "2025-01-31"}});
    EXPECT_THAT(refusal("post_and_repeat", arguments), StartsWith("The books are locked"));
}

TEST_F(Recurring, NeverStepsPastTheYear9999) {
    // A week after 9999-12-28 is January 4 and a month after it is January 28, both in the year
    // 10000. Posting has to step the date too, so it is refused as skipping is.
    for (const auto* frequency : {"weekly", "monthly"}) {
        const auto id = create(rent(frequency, "9999-12-28"));
        EXPECT_THAT(refusal("skip_recurring", {{"id", id}}), HasSubstr("9999"));
        EXPECT_THAT(refusal("post_recurring_as_is", {{"ids", std::vector{id}}}), HasSubstr("9999"));
    }
}

} // namespace
} // namespace quorin::test
