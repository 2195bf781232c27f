#include "sales/settings.h"

#include "base/text.h"
#include "ledger/accounts.h"

namespace quorin::sales::settings {

InvoiceSettings get(db::Connection& books) {
    return books.one<InvoiceSettings>(R"(
        SELECT number_prefix, next_number, footer, stripe_auto_link, stripe_account_id, stripe_fee_account_id
        FROM invoice_settings WHERE id = 1)");
}

InvoiceSettings save(db::Connection& books, InvoiceSettingsInput input) {
    input.number_prefix = text::trim(input.number_prefix);
    input.footer = text::trim(input.footer);
    require(text::character_count(input.number_prefix) <= 12,
            "Keep the invoice number prefix to 12 characters or fewer.");
    require(input.next_number > 0, "The next invoice number must be a whole number above zero.");
    for (const auto id : {input.stripe_account_id, input.stripe_fee_account_id}) {
        if (id) {
            const auto account = ledger::find_account(books, *id);
            require(account && account->is_active, "Choose active accounts for Stripe payments and fees.");
        }
    }
    books.execute(R"(
        UPDATE invoice_settings
        SET number_prefix = :number_prefix, next_number = :next_number, footer = :footer,
            stripe_auto_link = :stripe_auto_link, stripe_account_id = :stripe_account_id,
            stripe_fee_account_id = :stripe_fee_account_id
        WHERE id = 1)",
                  db::fields(input));
    return get(books);
}

} // namespace quorin::sales::settings
