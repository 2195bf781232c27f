// The fixture of most tests: a new company, open, with every module on.
#pragma once

#include "ledger/posting.h"
#include "support/app.h"
#include "support/checks.h"

#include <map>

namespace quorin::test {

/// Debits less credits, by account number.
using Balances = std::map<std::string, Cents>;

class BooksTest : public testing::Test, public App {
protected:
    BooksTest() { open_new_company(); }

    RowId account(std::string_view number);
    RowId tax_code(std::string_view code);

    /// A two-line entry: `transfer("2026-03-01", "6100", "1010", 500'00_cents)` pays the rent.
    ledger::NewJournalEntry transfer(std::string date, std::string_view debited, std::string_view credited,
                                     Cents amount);
    RowId post(const ledger::NewJournalEntry& entry);

    Cents balance(std::string_view number, std::string_view through = "9999-12-31");
    /// Of every account whose balance isn't zero.
    Balances balances();
    /// What one entry did to each account.
    Balances effect_of(RowId entry_id);

    /// Of the accounts that invoices, bills, the owner's account, payroll and card payments post to by themselves,
    /// those that are inactive.
    std::vector<std::string> inactive_accounts_with_roles();
};

} // namespace quorin::test
