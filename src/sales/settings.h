// The company's one row of invoicing settings.
#pragma once

#include "db/connection.h"

namespace quorin::sales {

struct InvoiceSettingsInput {
    std::string number_prefix;
    std::int64_t next_number;
    std::string footer;
    bool stripe_auto_link;
    std::optional<RowId> stripe_account_id;
    std::optional<RowId> stripe_fee_account_id;
};
QUORIN_RECORD(InvoiceSettingsInput, number_prefix, next_number, footer, stripe_auto_link, stripe_account_id,
              stripe_fee_account_id)

struct InvoiceSettings {
    std::string number_prefix;
    std::int64_t next_number;
    std::string footer;
    std::optional<std::string> stripe_key_hint; ///< Nothing while no key is stored.
    bool stripe_test_mode;
    bool stripe_auto_link;
    std::optional<RowId> stripe_account_id;
    std::optional<RowId> stripe_fee_account_id;
    std::vector<std::string> notes; ///< What connecting Stripe changed in the books, for the user to read.
};
QUORIN_RECORD(InvoiceSettings, number_prefix, next_number, footer, stripe_key_hint, stripe_test_mode, stripe_auto_link,
              stripe_account_id, stripe_fee_account_id, notes)

namespace settings {

InvoiceSettings get(db::Connection& books);
InvoiceSettings save(db::Connection& books, InvoiceSettingsInput input);

/// The books' part in storing a key: any key in the file goes, and payments and fees get accounts if they have none.
/// Those accounts are made active again if they are not, since every card payment posts to them.
InvoiceSettings connect_stripe(db::Connection& books);
/// The accounts stay chosen.
InvoiceSettings disconnect_stripe(db::Connection& books);

/// What of Stripe's goes to the account, "payments" or "fees", if the settings choose it for either.
std::optional<std::string_view> stripe_role(db::Connection& books, RowId account_id);

/// The key isn't in the books, so the functions above leave out what the page is told of it. This adds it.
InvoiceSettings with_key_hint(InvoiceSettings settings, const std::optional<std::string>& key);

} // namespace settings
} // namespace quorin::sales
