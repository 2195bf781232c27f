/*
 * Fills the journals of new companies with pseudo-random entries from a fixed seed. A date
 * function passed to `fill_journal` places the nth entry, so one generator serves all the spreads
 * of dates. Each accessor keeps its app in a static, so later callers get the same books, with
 * whatever earlier work added to them.
 */
#include "books.h"

#include "ledger/accounts.h"
#include "ledger/posting.h"
#include "platform/clock.h"

#include <functional>
#include <random>

namespace quorin::bench {
namespace {

constexpr int entries_a_year = 10'000;
constexpr int last_year = 2026;

/// The nth entry is dated `date_of(n)`.
void fill_journal(db::Connection& books, int entry_count, const std::function<Date(int)>& date_of) {
    const auto id = [&](std::string_view number) { return ledger::account_id_by_number(books, number); };
    const auto expenses = books.all<RowId>("SELECT id FROM accounts WHERE type IN ('expense', 'cost_of_sales')");
    std::mt19937_64 random{1}; // NOLINT(cert-msc51-cpp): the same books every time

    db::Transaction transaction{books};
    for (int n = 0; n < entry_count; ++n) {
        const auto date = date_of(n);
        // From 100 to 200,099 cents. The draws come in a fixed order from one generator, so adding
        // or moving one changes the entries after it.
        const Cents amount{static_cast<std::int64_t>(100 + random() % 200'000)};
        // Even entries bear tax: 1,000 cents gives 140, and 1,140 goes to or from the bank, so the
        // entry balances.
        const auto tax = n % 2 == 0 ? amount.scaled(14, 100, Rounding::half_away_from_zero) : Cents{};
        ledger::NewJournalEntry entry{.date = date.iso(), .memo = fmt::format("Receipt {}", n + 1)};
        if (random() % 2 == 0) {
            entry.debit(id("1010"), amount + tax, "Deposit");
            entry.credit(id("4000"), amount);
            entry.credit(id("2100"), tax);
        } else {
            entry.debit(expenses[random() % expenses.size()], amount, "Supplies and services");
            entry.debit(id("2110"), tax);
            entry.credit(id("1010"), amount + tax);
        }
        ledger::post_entry(books, entry, ledger::Source::manual);
    }
    transaction.commit();
}

// Each count is an instantiation of its own, with its own static app.
template <int EntryCount>
test::App& generated() {
    static test::App app;
    if (!commands::current_company_path(app.state)) {
        generate_books(app, EntryCount);
    }
    return app;
}

/// All in last year and this year so far, as an accountant's package reports them.
template <int EntryCount>
test::App& recent() {
    static test::App app;
    if (!commands::current_company_path(app.state)) {
        const auto today = platform::today();
        app.open_new_company();
        const Date first_day{today.year() - 1, 1, 1};
        // Counts both ends, so that today gets entries. On 1 March 2026 that is 425 days, and the
        // last entry falls 424 days after the first.
        const std::int64_t days = first_day.days_until(today) + 1;
        app.state.with_books([&](db::Connection& books) {
            fill_journal(books, EntryCount, [&](int n) { return first_day.plus_days(n * days / EntryCount); });
        });
    }
    return app;
}

/// Spread evenly over the years, ending with `last_year`.
std::function<Date(int)> dated_over_years(int entry_count) {
    // 100,000 entries begin in 2017, and 10,000 in 2026. Meant for whole multiples of
    // `entries_a_year`.
    const int first_year = last_year + 1 - entry_count / entries_a_year;
    return [=](int n) {
        // Entry 12,345 is in the second year, 2,345 * 365 / 10,000 = 85 days after 1 January: 27
        // March 2018.
        return Date{first_year + n / entries_a_year, 1, 1}.plus_days(n % entries_a_year * 365 / entries_a_year);
    };
}

constexpr int large_entry_count = 100'000;

} // namespace

void generate_books(test::App& app, int entry_count) {
    app.open_new_company();
    app.state.with_books(
        [&](db::Connection& books) { fill_journal(books, entry_count, dated_over_years(entry_count)); });
}

test::App& first_month_books() {
    static test::App app;
    if (!commands::current_company_path(app.state)) {
        const auto date_of = dated_over_years(large_entry_count);
        const auto last_day = date_of(0).last_of_month();
        int count = 0;
        // Relies on dates that never go back. It stops at 850, the first entry of 1 February, and
        // the same seed makes these the large books' own first 850 entries.
        while (date_of(count) <= last_day) {
            ++count;
        }
        app.open_new_company();
        app.state.with_books([&](db::Connection& books) { fill_journal(books, count, date_of); });
    }
    return app;
}

test::App& last_year_books() {
    static test::App app;
    if (!commands::current_company_path(app.state)) {
        constexpr int history = large_entry_count - entries_a_year;
        const auto date_of = dated_over_years(large_entry_count);
        app.open_new_company();
        app.state.with_books([&](db::Connection& books) {
            // The dates are those of the large books' last 10,000 entries, but the seed starts
            // over, so the amounts are those of their first.
            fill_journal(books, entries_a_year, [&](int n) { return date_of(history + n); });
        });
    }
    return app;
}

test::App& small_recent_books() {
    return recent<10'000>();
}

test::App& large_recent_books() {
    return recent<100'000>();
}

test::App& small_books() {
    return generated<10'000>();
}

test::App& large_books() {
    return generated<large_entry_count>();
}

} // namespace quorin::bench
