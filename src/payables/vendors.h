// The businesses that the company buys from.
#pragma once

#include "db/connection.h"

namespace quorin::subledger {
class NameKeys;
}

namespace quorin::payables::vendors {

struct Vendor {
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
    std::optional<std::string> account_number; ///< The company's customer number with the vendor.
    std::optional<std::string> tax_number;     ///< The CRA requires it for input tax credits.
    std::optional<RowId> default_account_id;
    std::optional<RowId> default_tax_code_id;
    std::int64_t terms_days = 30;
    std::optional<std::string> notes;
    bool is_active = true;
};
QUORIN_RECORD(Vendor, id, name, contact_name, email, phone, address_line1, address_line2, city, province, postal_code,
              account_number, tax_number, default_account_id, default_tax_code_id, terms_days, notes, is_active)

struct VendorSummary {
    RowId id;
    std::string name;
    std::optional<std::string> contact_name;
    std::optional<std::string> phone;
    std::optional<std::string> email;
    bool is_active;
    Cents balance_cents; ///< Negative when the vendor owes the company.
    Cents overdue_cents;
};
QUORIN_RECORD(VendorSummary, id, name, contact_name, phone, email, is_active, balance_cents, overdue_cents)

std::vector<VendorSummary> list(db::Connection& books, const std::string& today);
Vendor get(db::Connection& books, RowId id);
RowId save(db::Connection& books, Vendor vendor);
/// One of many that are saved together, its name checked against `names`, which then holds it.
RowId save_among(db::Connection& books, Vendor vendor, subledger::NameKeys& names);

} // namespace quorin::payables::vendors
