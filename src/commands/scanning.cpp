/*
 * Binds the invoice scanning commands: the provider settings, the scan and the bill made from it.
 * A scan takes what it needs from the books, lets go of them while the provider reads the invoice,
 * then returns to the same books to build a review. Making the bill is a separate command.
 */
#include "commands/areas.h"
#include "scanning/accept.h"
#include "scanning/review.h"
#include "scanning/settings.h"

namespace quorin::commands {
namespace {

using scanning::SettingsStore;

SettingsStore settings_of(const AppState& state) {
    return {state.folders.app, state.services};
}

/// Makes the change, and answers with the settings as they then are.
template <class... Parameters>
Binding changing_settings(void (SettingsStore::*change)(Parameters...) const) {
    // The parameter types come from the member function, so the key list in the table must match
    // it: set_key takes two, set_provider one.
    return on_state([change](AppState& state, Parameters... arguments) {
        const auto store = settings_of(state);
        (store.*change)(arguments...);
        return store.report();
    });
}

scanning::ScanReview scan_invoice(AppState& state, const scanning::Attachment& invoice, const std::string& today) {
    // The decoded result is dropped: the call is here so that a bad attachment fails before the
    // provider is contacted.
    payables::bills::decode_attachment(invoice);
    const auto access =
        required(settings_of(state).active_access(), "Add an API key under Settings > Invoice Scanning first.");
    const auto [file, context] = state.with_open_company([](OpenCompany& company) {
        modules::require_module(company.conn, Module::invoice_scanning);
        // The pair holds its own copy of the file name, which must outlive this access to the
        // books for the comparison below.
        return std::pair{company.file, scanning::load_context(company.conn)};
    });

    const auto reading = scanning::read_invoice(state.services, access, invoice, context);

    return state.with_same_books(file,
                                 "A different company was opened while the invoice was being read. Scan it again.",
                                 [&](db::Connection& books) {
                                     // Asked again because the module may have been turned off
                                     // while the invoice was being read.
                                     modules::require_module(books, Module::invoice_scanning);
                                     return scanning::build_review(books, reading, today);
                                 });
}

} // namespace

void add_scanning_commands(Table& table) {
    table.add("scanning_settings", {}, on_state([](AppState& state) { return settings_of(state).report(); }));
    table.add("set_scanning_provider", {"provider"}, changing_settings(&SettingsStore::set_provider));
    table.add("set_scanning_key", {"provider", "key"}, changing_settings(&SettingsStore::set_key));
    table.add("set_scanning_model", {"provider", "model"}, changing_settings(&SettingsStore::set_model));
    table.add("clear_scanning_key", {"provider"}, changing_settings(&SettingsStore::clear_key));

    table.add("scan_invoice", {"invoice", "today"}, on_state(scan_invoice));
    table.add("create_bill_from_scan", {"scan"}, on_books(Module::invoice_scanning, scanning::create_bill_from_scan));
}

} // namespace quorin::commands
