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
};
QUORIN_RECORD(InvoiceSettings, number_prefix, next_number, footer, stripe_key_hint, stripe_test_mode, stripe_auto_link,
              stripe_account_id, stripe_fee_account_id)

namespace settings {

InvoiceSettings get(db::Connection& books);
InvoiceSettings save(db::Connection& books, InvoiceSettingsInput input);

} // namespace settings
} // namespace quorin::sales
