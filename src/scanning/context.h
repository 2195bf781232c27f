// All that a provider is told about the company: enough to match an invoice to its vendors, items and accounts.
#pragma once

#include "db/connection.h"

namespace quorin::scanning {

struct ContextCompany {
    std::string name;
    std::optional<std::string> province;
};
QUORIN_SNAKE_CASE_RECORD(ContextCompany, name, province)

struct ContextVendor {
    RowId id;
    std::string name;
    std::optional<std::string> tax_number;
    std::optional<std::string> city;
};
QUORIN_SNAKE_CASE_RECORD(ContextVendor, id, name, tax_number, city)

struct ContextItem {
    RowId id;
    std::optional<std::string> sku;
    std::string name;
};
QUORIN_SNAKE_CASE_RECORD(ContextItem, id, sku, name)

struct ContextAccount {
    RowId id;
    std::string number;
    std::string name;
    std::string type;
};
QUORIN_SNAKE_CASE_RECORD(ContextAccount, id, number, name, type)

struct ScanContext {
    ContextCompany company;
    std::vector<ContextVendor> vendors;
    std::vector<ContextItem> items;
    std::vector<ContextAccount> accounts;
};

/// Active or not, by id.
std::vector<ContextVendor> load_vendors(db::Connection& books);
ScanContext load_context(db::Connection& books);

/// As the prompt refers to it.
std::string company_context(const ScanContext& context);

} // namespace quorin::scanning
