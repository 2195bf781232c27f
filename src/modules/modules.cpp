/*
 * Decides which modules a company has on, from its company_modules rows and, where a row is
 * absent, the defaults in registry. Text keys are turned into a Module by find, which refuses
 * unknown ones. set_modules checks the whole choice before it writes.
 */
#include "modules/modules.h"

#include <algorithm>

namespace quorin::modules {
namespace {

// The order here is the order of enabled_modules. The size comes from the enum, so a module added
// there without a row here still compiles, but leaves a blank element that definition can't find
// by its key.
constexpr std::array<ModuleDef, enumerators<Module>.size()> registry{{
    {Module::sales_tax, "GST/HST", {}, true},
    {Module::purchases, "Purchases & Payables", {}, true},
    {Module::sales, "Sales & Invoicing", {}, false},
    {Module::inventory, "Inventory", Module::purchases, false},
    {Module::invoice_scanning, "Invoice Scanning", Module::purchases, false},
    {Module::payroll, "Payroll", {}, false},
    {Module::held_pay, "Hold Pay for Employees", Module::payroll, false},
}};

const ModuleDef& definition(Module module) {
    return *std::ranges::find(registry, module, &ModuleDef::key);
}

} // namespace

const ModuleDef& find(std::string_view key) {
    return definition(required(from_text<Module>(key), "Unknown module: {}", key));
}

std::vector<Module> enabled_modules(db::Connection& books) {
    std::vector<Module> enabled;
    for (const auto& module : registry) {
        if (is_enabled(books, module.key)) {
            enabled.push_back(module.key);
        }
    }
    return enabled;
}

bool is_enabled(db::Connection& books, Module module) {
    // A stored row wins over the default, even when it says off. Without one, purchases is on and
    // sales is off.
    return books.find<bool>("SELECT enabled FROM company_modules WHERE key = ?1", module)
        .value_or(definition(module).on_by_default);
}

void require_module(db::Connection& books, Module module) {
    require(is_enabled(books, module), "{} is turned off for this company. Turn it on in Settings.",
            definition(module).label);
}

std::vector<Module> set_modules(db::Connection& books, const std::vector<std::string>& keys) {
    const auto is_chosen = [&](Module module) { return std::ranges::find(keys, to_text(module)) != keys.end(); };
    for (const auto& key : keys) {
        const auto& module = find(key);
        // Choosing inventory without purchases is refused rather than purchases being added. A
        // chosen requirement is itself among the keys, so its own requirement is checked too.
        if (module.requirement && !is_chosen(*module.requirement)) {
            refuse("{} needs {} to be turned on.", module.label, definition(*module.requirement).label);
        }
    }

    db::Transaction transaction{books};
    for (const auto& module : registry) {
        // Modules left out get a row saying off, so the defaults no longer apply to this company
        // afterwards.
        books.execute("INSERT INTO company_modules (key, enabled) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET enabled = excluded.enabled",
                      module.key, is_chosen(module.key));
    }
    transaction.commit();
    return enabled_modules(books);
}

} // namespace quorin::modules
