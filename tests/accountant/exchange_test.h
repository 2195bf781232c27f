// The fixture of the exchange: the test's own books are the client's, and the accountant has another installation.
#pragma once

#include "ledger/accounts.h"
#include "support/books_test.h"

namespace quorin::test {

class ExchangeTest : public BooksTest {
protected:
    void send_books() { call("make_accountant_package", {{"path", package}}); }

    void open_copy() {
        office.call("open_company",
                    {{"file", office.call("open_accountant_package",
                                          as_inspected(office, "open_accountant_package", package))["file"]}});
    }

    /// Posts an expense in the accountant's copy. Without `sql()`, which would hold on to a copy being replaced.
    RowId adjust(const std::string& date, std::string_view expense, Cents amount, const std::string& memo = "") {
        return adjust(date, expense, "1010", amount, memo);
    }
    RowId adjust(const std::string& date, std::string_view debited, std::string_view credited, Cents amount,
                 const std::string& memo = "") {
        ledger::NewJournalEntry entry{date, memo};
        office.state.with_books([&](db::Connection& books) {
            entry.debit(ledger::account_id_by_number(books, debited), amount);
            entry.credit(ledger::account_id_by_number(books, credited), amount);
        });
        return office.call<RowId>("post_journal_entry", {{"entry", entry}});
    }

    App office;
    TemporaryFolder mail;
    const std::string package = mail / "books.zip";
};

} // namespace quorin::test
