#include "books.h"
#include "ledger/accounts.h"

namespace quorin::bench {
namespace {

Work for_last_year(const char* name) {
    return command(large_books(), name, {{"from", "2026-01-01"}, {"to", "2026-12-31"}});
}

const Timing balance_sheet{"reports/balance sheet",
                           [] { return command(large_books(), "balance_sheet", {{"asOf", "2026-12-31"}}); }};
const Timing profit_and_loss{"reports/profit and loss", [] { return for_last_year("profit_and_loss"); }};
const Timing gifi{"reports/GIFI", [] { return for_last_year("gifi_report"); }};
const Timing t2125{"reports/T2125", [] { return for_last_year("t2125_report"); }};
const Timing general_ledger{"reports/a year of the general ledger", [] { return for_last_year("general_ledger"); }};

/// Nearly the whole journal, read through the entries' dates rather than streamed in the order it is stored.
const Timing all_but_a_day{"reports/trial balance of all but the last day",
                           [] { return command(large_books(), "trial_balance", {{"asOf", "2026-12-30"}}); }};

const Ratio rows[] = {
    {all_but_a_day.name, trial_balance, 3},     {balance_sheet.name, trial_balance, 1.5},
    {profit_and_loss.name, trial_balance, 1.5}, {gifi.name, trial_balance, 1.5},
    {t2125.name, trial_balance, 1.5},           {general_ledger.name, trial_balance, 3},
};

/// A read of the large books, against the same read of books that hold only the stretch that its answer needs: what
/// lies outside it may not make it cost more.
struct AgainstLess {
    using Arguments = std::function<test::Arguments(test::App&)>;
    using Books = test::App& (*)();

    AgainstLess(const std::string& name, std::string_view less_words, Books less, const std::string& command_name,
                const Arguments& arguments)
        : alone{fmt::format("{}, {}", name, less_words),
                [=] { return command(less(), command_name, arguments(less())); }},
          among{name + ", in 100,000 entries",
                [=] { return command(large_books(), command_name, arguments(large_books())); }},
          row{among.name, alone.name, 1.5} {}

    Timing alone;
    Timing among;
    Ratio row;
};

/// A report of the large books' first month, against the same report of books that hold that month alone, more than
/// a hundred times less.
struct FirstMonth : AgainstLess {
    FirstMonth(const std::string& name, const std::string& command_name, const Arguments& arguments)
        : AgainstLess{"reports/" + name, "in the month alone", first_month_books, command_name, arguments} {}
    FirstMonth(const std::string& name, const std::string& command_name, const test::Arguments& arguments)
        : FirstMonth{name, command_name, [=](test::App&) { return arguments; }} {}
};

const test::Arguments first_month{{"from", "2017-01-01"}, {"to", "2017-01-31"}};

/// Sales Returns & Allowances, which the generated books never use.
test::Arguments unused_account_in_first_month(test::App& app) {
    const auto account_id =
        app.state.with_books([](db::Connection& books) { return ledger::account_id_by_number(books, "4100"); });
    return {{"from", "2017-01-01"}, {"to", "2017-01-31"}, {"accountId", account_id}};
}

const FirstMonth first_month_rows[] = {
    {"a month's profit and loss", "profit_and_loss", first_month},
    {"a month's GIFI", "gifi_report", first_month},
    {"a month's T2125", "t2125_report", first_month},
    {"trial balance as of the first month", "trial_balance", {{"asOf", "2017-01-31"}}},
    {"a month's ledger of an unused account", "general_ledger", unused_account_in_first_month},
};

/// A read of the large books' last year, against the same read of books that hold that year alone: the nine years
/// before it may not make it cost more.
struct LastYear : AgainstLess {
    LastYear(const std::string& name, const std::string& command_name, const Arguments& arguments)
        : AgainstLess{name, "in its year alone", last_year_books, command_name, arguments} {}
    LastYear(const std::string& name, const std::string& command_name, const test::Arguments& arguments)
        : LastYear{name, command_name, [=](test::App&) { return arguments; }} {}
};

/// Sales, which has a line in half the entries of every year.
test::Arguments sales_in_a_late_month(test::App& app) {
    const auto account_id =
        app.state.with_books([](db::Connection& books) { return ledger::account_id_by_number(books, "4000"); });
    return {{"from", "2026-11-01"}, {"to", "2026-11-30"}, {"accountId", account_id}};
}

test::Arguments monthly_filers_year(test::App& app) {
    app.call("set_gst_hst_frequency", {{"frequency", "monthly"}});
    return {{"date", "2026-06-15"}, {"today", "2027-01-15"}};
}

const LastYear last_year_rows[] = {
    {"reports/a late month's ledger of Sales", "general_ledger", sales_in_a_late_month},
    {"gst_hst/the books' beginnings", "gst_hst_old_books", test::Arguments{}},
    {"gst_hst/an instalment's year", "gst_hst_instalment_year", test::Arguments{{"date", "2026-11-15"}}},
    {"gst_hst/a monthly filer's year", "gst_hst_periods", monthly_filers_year},
};

} // namespace
} // namespace quorin::bench
