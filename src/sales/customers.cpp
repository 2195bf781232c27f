/*
 * Reads and saves customers through the contact code of the subledger, with the receivables side
 * chosen. Both ways of saving hand over check_income_account, the rule that invoice lines are also
 * held to.
 */
#include "sales/customers.h"

#include "ledger/accounts.h"
#include "subledger/contacts.h"

namespace quorin::sales {

void check_income_account(db::Connection& books, RowId account_id) {
    const auto account = required(ledger::find_account(books, account_id), "Choose an account.");
    ledger::require_active(account);
    // Posting an invoice debits Accounts Receivable with the total. A line that credited the same
    // account would cancel that debit, and no income would be recorded.
    require(!ledger::is_control_account(account), "Choose what the invoice is for, such as Sales, not {}.",
            account.name);
}

Customer customers::get(db::Connection& books, RowId id) {
    return subledger::get_contact<Customer>(books, subledger::receivables, id);
}

std::vector<CustomerSummary> customers::list(db::Connection& books, const std::string& today) {
    return subledger::list_contacts<CustomerSummary>(books, subledger::receivables, today);
}

RowId customers::save(db::Connection& books, const Customer& customer) {
    return subledger::save_contact(books, subledger::receivables, customer, check_income_account);
}

RowId customers::save_among(db::Connection& books, const Customer& customer, subledger::NameKeys& names) {
    return subledger::save_contact(books, subledger::receivables, customer, check_income_account, &names);
}

} // namespace quorin::sales
