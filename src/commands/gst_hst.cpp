/*
 * Binds the commands for GST/HST periods, returns, payments and instalments. Most go straight to a
 * `gst_hst` function; the adapters here turn a date's text into a date first, or join two answers
 * into one reply.
 */
#include "commands/areas.h"
#include "db/dates.h"
#include "gst_hst/old_books.h"
#include "gst_hst/payments.h"
#include "gst_hst/periods.h"
#include "gst_hst/tax_codes.h"

namespace quorin::commands {
namespace {

Date instalment_year(db::Connection& books, const std::string& date) {
    return gst_hst::instalment_year(books, db::require_date(date));
}

gst_hst::InstalmentYears instalment_years(db::Connection& books, const std::string& date) {
    return gst_hst::instalment_years(books, db::require_date(date));
}

/// How often the company files in the fiscal year asked for, and its periods.
auto frequency_and_periods(db::Connection& books, const std::string& date, const std::string& today) {
    // Read first, because the start of the first period picks the year whose frequency is looked
    // up. The list must hold at least one period for `front()` to be valid.
    auto periods = gst_hst::periods(books, date, today);
    // `std::move` is only a cast here: the pair takes the list over after both values are worked
    // out, so `periods.front()` can still be read.
    return std::pair{gst_hst::frequency_of_year(books, periods.front().start), std::move(periods)};
}

} // namespace

void add_gst_hst_commands(Table& table) {
    constexpr auto gate = Module::sales_tax;
    // The one command here bound without the sales tax module.
    table.add("list_tax_codes", {"date"}, on_books(gst_hst::tax_codes::list_for_date));
    table.add("gst_hst_periods", {"date", "today"}, on_books(gate, frequency_and_periods));
    table.add("set_gst_hst_frequency", {"frequency", "from"}, on_books(gate, gst_hst::set_frequency));
    table.add("file_gst_hst_return", {"input", "today"}, on_books(gate, gst_hst::file_return));
    table.add("void_gst_hst_return", {"id"}, on_books(gate, gst_hst::void_return));
    table.add("adjust_gst_hst_return", {"id", "today"}, on_books(gate, gst_hst::adjust_return));
    table.add("record_gst_hst_payment", {"input"}, on_books(gate, gst_hst::record_payment));
    table.add("void_gst_hst_payment", {"id"}, on_books(gate, gst_hst::void_payment));
    table.add("gst_hst_payments", {"from", "to"}, on_books(gate, gst_hst::list_payments));
    table.add("gst_hst_old_books", {}, on_books(gate, gst_hst::old_books));
    table.add("gst_hst_first_return", {}, on_books(gate, gst_hst::first_return_here));
    table.add("gst_hst_instalment_year", {"date"}, on_books(gate, instalment_year));
    table.add("gst_hst_instalment_years", {"date"}, on_books(gate, instalment_years));
}

} // namespace quorin::commands
