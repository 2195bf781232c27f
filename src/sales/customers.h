// The people and businesses that the company invoices.
#pragma once

#include "db/connection.h"

namespace quorin::subledger {
class NameKeys;
}

namespace quorin::sales {

struct Customer {
    std::optional<RowId> id;
    std::string name;
    std::optional<std::string> contact_name;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    std::optional<std::string> address_line1;
    std::optional<std::string> address_line2;
    std::optional<std::string> city;
    std::optional<std::string> province;
    std::optional<std::string> postal_code;
    std::optional<RowId> default_account_id;
    std::optional<RowId> default_tax_code_id;
    std::int64_t terms_days;
    std::optional<std::string> notes;
    bool is_active;
};
QUORIN_RECORD(Customer, id, name, contact_name, email, phone, address_line1, address_line2, city, province, postal_code,
              default_account_id, default_tax_code_id, terms_days, notes, is_active)

struct CustomerSummary {
    RowId id;
    std::string name;
    std::optional<std::string> contact_name;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    bool is_active;
    Cents balance_cents; ///< Negative when the company owes the customer.
    Cents overdue_cents;
};
QUORIN_RECORD(CustomerSummary, id, name, contact_name, email, phone, is_active, balance_cents, overdue_cents)

/// What a customer can be invoiced for: any active account but Accounts Receivable itself.
void check_income_account(db::Connection& books, RowId account_id);

namespace customers {

Customer get(db::Connection& books, RowId id);
std::vector<CustomerSummary> list(db::Connection& books, const std::string& today);
RowId save(db::Connection& books, const Customer& customer);
/// One of many that are saved together, its name checked against `names`, which then holds it.
RowId save_among(db::Connection& books, const Customer& customer, subledger::NameKeys& names);

} // namespace customers
} // namespace quorin::sales
