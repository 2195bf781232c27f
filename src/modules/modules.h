// The features that each company turns on or off. Turning one off hides it and keeps its data.
#pragma once

#include "db/connection.h"

namespace quorin::modules {

/// In the order of every list of modules.
enum class Module { sales_tax, purchases, sales, inventory, invoice_scanning, payroll, held_pay };
QUORIN_ENUM(Module, sales_tax, purchases, sales, inventory, invoice_scanning, payroll, held_pay)

struct ModuleDef {
    Module key;
    std::string_view label;
    std::optional<Module> requirement;
    bool on_by_default; ///< In a company file that has no row for it.
};

const ModuleDef& find(std::string_view key);

std::vector<Module> enabled_modules(db::Connection& books);
bool is_enabled(db::Connection& books, Module module);
/// The gate of every command that belongs to a module.
void require_module(db::Connection& books, Module module);

/// Turns these on and every other module off, and returns those now on.
std::vector<Module> set_modules(db::Connection& books, const std::vector<std::string>& keys);

inline bool has_sales_tax(db::Connection& books) {
    return is_enabled(books, Module::sales_tax);
}
inline bool inventory_enabled(db::Connection& books) {
    return is_enabled(books, Module::inventory);
}

} // namespace quorin::modules

namespace quorin {
using modules::Module;
}
