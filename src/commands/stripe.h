// The sales commands that may wait for Stripe, or for the keyring that holds its key. They wait without the lock.
#pragma once

#include "commands/app_state.h"
#include "sales/invoices.h"
#include "sales/settings.h"
#include "sales/stripe/sync.h"

namespace quorin::commands {

sales::InvoiceSettings invoice_settings(AppState& state);
sales::InvoiceSettings save_invoice_settings(AppState& state, const sales::InvoiceSettingsInput& input);
sales::InvoiceSettings set_stripe_key(AppState& state, std::string_view entered);
sales::InvoiceSettings clear_stripe_key(AppState& state);

/// The chart's switch, which keeps Stripe's accounts active while Stripe is connected.
void set_account_active(AppState& state, RowId account_id, bool active);

sales::InvoiceChange create_payment_link(AppState& state, RowId id);
sales::StripeSyncResult sync_stripe_payments(AppState& state);
/// A payment that the check left to the user, recorded as the chosen customer's. Returns its id.
RowId record_stripe_payment(AppState& state, const std::string& payment_id, RowId customer_id);

} // namespace quorin::commands
