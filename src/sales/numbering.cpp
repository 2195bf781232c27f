/*
 * Hands out document numbers from counters kept in the single settings row, and stamps a draft
 * with its number and journal entry once it is posted. Invoices and credit notes draw on separate
 * prefixes and counters, yet each candidate is checked against the same column of used numbers.
 */
#include "sales/numbering.h"

#include "base/amount_bound.h"

namespace quorin::sales::invoices {
namespace {

// The column names are spliced into the SQL because a placeholder can bind only values, so they
// must be fixed names like those the two callers pass. With prefix "A-", counter 7 and A-7 already
// used, the loop tries A-7, then A-8, returns A-8 and stores 9.
std::string next_number(db::Connection& books, std::string_view prefix_column, std::string_view counter_column) {
    auto [prefix, counter] = books.one<std::pair<std::string, std::int64_t>>(
        fmt::format("SELECT {}, {} FROM invoice_settings WHERE id = 1", prefix_column, counter_column));
    std::string number;
    do {
        // The counter keeps to the books' range, which a backup of them must pass too.
        require(counter < money::largest_number, "The numbers of this series have run out at {}{}.{}", prefix,
                money::largest_number - 1,
                counter_column == "next_number" ? " Set a lower next invoice number in Invoice settings." : "");
        number = fmt::format("{}{}", prefix, counter);
        ++counter;
    } while (is_number_used(books, number));
    books.execute(fmt::format("UPDATE invoice_settings SET {} = ?1 WHERE id = 1", counter_column), counter);
    return number;
}

} // namespace

bool is_number_used(db::Connection& books, std::string_view number) {
    return books.exists("SELECT 1 FROM invoices WHERE invoice_number = ?1", number);
}

std::string next_invoice_number(db::Connection& books) {
    return next_number(books, "number_prefix", "next_number");
}

std::string next_credit_number(db::Connection& books) {
    return next_number(books, "credit_prefix", "credit_next_number");
}

void mark_posted(db::Connection& books, RowId id, std::string_view number, RowId journal_entry_id) {
    books.execute("UPDATE invoices SET status = 'posted', invoice_number = ?1, journal_entry_id = ?2 WHERE id = ?3",
                  number, journal_entry_id, id);
}

} // namespace quorin::sales::invoices
