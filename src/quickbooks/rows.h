// What the reports hold. These go to the page inside the plan, and come back unchanged.
#pragma once

#include "base/money.h"
#include "base/record.h"

namespace quorin::quickbooks {

// One account's balance, with debit and credit kept as two amounts instead of one signed figure.
struct TrialBalanceLine {
    std::string qb_name;
    Cents debit_cents;
    Cents credit_cents;
};
QUORIN_RECORD(TrialBalanceLine, qb_name, debit_cents, credit_cents)

struct Address {
    // Each part is optional by itself, so an address that has just a city can still be held.
    std::optional<std::string> address_line1;
    std::optional<std::string> city;
    std::optional<std::string> province;
    std::optional<std::string> postal_code;
};
QUORIN_RECORD(Address, address_line1, city, province, postal_code)

struct VendorRow {
    std::string name;
    std::optional<std::string> contact_name;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    Flattened<Address> address;
    std::optional<std::string> account_number;
    std::optional<std::string> tax_number;
    // Not optional, unlike the fields around it, so whoever fills the row must settle on a number
    // of days even when the report gives none.
    std::int64_t terms_days;
    std::optional<std::string> notes;
};
QUORIN_RECORD(VendorRow, name, contact_name, email, phone, address, account_number, tax_number, terms_days, notes)

struct BillRow {
    std::string vendor;
    std::optional<std::string> bill_number;
    // Both dates are required, and are text instead of Date, so the type itself doesn't hold them
    // to be valid dates.
    std::string bill_date;
    std::string due_date;
    Cents amount_cents; ///< What is still open. Negative for a vendor credit.
};
QUORIN_RECORD(BillRow, vendor, bill_number, bill_date, due_date, amount_cents)

struct EmployeeRow {
    std::string first_name;
    std::string last_name;
    std::optional<std::string> email;
    std::optional<std::string> phone;
    Flattened<Address> address;
    // A missing date is nullopt here and in birth_date, so no empty string has to stand for it.
    std::optional<std::string> hire_date;
    std::optional<std::string> birth_date;
};
QUORIN_RECORD(EmployeeRow, first_name, last_name, email, phone, address, hire_date, birth_date)

} // namespace quorin::quickbooks
