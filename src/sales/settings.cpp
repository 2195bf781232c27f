/*
 * Reads and changes the invoicing settings, held in row 1 of invoice_settings, and prepares the
 * books for card payments through Stripe. Saving validates the whole input and then replaces those
 * settings together; connecting only fills in what is unset. Settings read from the books carry no
 * key details, so a caller that has the key passes them through with_key_hint afterwards.
 */
#include "sales/settings.h"

#include "base/amount_bound.h"
#include "base/text.h"
#include "companies/demo_guards.h"
#include "ledger/accounts.h"
#include "platform/secret_store.h"

namespace quorin::sales::settings {
namespace {

// Clears only the key column. The chosen accounts and the other settings stay as they are.
void forget_key_in_file(db::Connection& books) {
    books.execute("UPDATE invoice_settings SET stripe_key = NULL WHERE id = 1");
}

} // namespace

InvoiceSettings get(db::Connection& books) {
    // The key's hint, the test flag and the notes aren't among these columns, so they are left for
    // other functions to fill in.
    return books.one<InvoiceSettings>(R"(
        SELECT number_prefix, next_number, footer, stripe_auto_link, stripe_account_id, stripe_fee_account_id
        FROM invoice_settings WHERE id = 1)");
}

InvoiceSettings save(db::Connection& books, InvoiceSettingsInput input) {
    // Trimming comes before the length check, so spaces around the prefix don't count towards the
    // 12.
    input.number_prefix = text::trim(input.number_prefix);
    input.footer = text::trim(input.footer);
    require(text::character_count(input.number_prefix) <= 12,
            "Keep the invoice number prefix to 12 characters or fewer.");
    require(input.next_number > 0, "The next invoice number must be a whole number above zero.");
    // The largest number itself has to pass, although no document can be given it: once the one
    // below has been issued, the counter rests there, and the other settings must still be
    // savable.
    require(input.next_number <= money::largest_number, "Keep the next invoice number to {} or below.",
            money::grouped(money::largest_number));
    // Either account may be left unset; one that is chosen must exist, be active and not be a
    // control account.
    for (const auto id : {input.stripe_account_id, input.stripe_fee_account_id}) {
        if (id) {
            const auto account = ledger::find_account(books, *id);
            require(account && account->is_active, "Choose active accounts for Stripe payments and fees.");
            require(!ledger::is_control_account(*account),
                    "Stripe's payments and fees can't go to {} {}: its balance is what {}, and money that Stripe "
                    "holds or keeps isn't that.",
                    account->number, account->name,
                    account->number == ledger::account_number::receivables ? "customers owe you" : "you owe vendors");
        }
    }
    // An account left empty in the input clears the stored choice. The key column isn't part of
    // this update.
    books.execute(R"(
        UPDATE invoice_settings
        SET number_prefix = :number_prefix, next_number = :next_number, footer = :footer,
            stripe_auto_link = :stripe_auto_link, stripe_account_id = :stripe_account_id,
            stripe_fee_account_id = :stripe_fee_account_id
        WHERE id = 1)",
                  db::fields(input));
    return get(books);
}

InvoiceSettings connect_stripe(db::Connection& books) {
    using namespace ledger::account_number;
    db::Transaction transaction{books};
    forget_key_in_file(books);
    // The clearing account is created only when no payments account is chosen. If an account with
    // that number already exists, OR IGNORE keeps it as it is, and the update below picks it up by
    // number.
    if (!get(books).stripe_account_id) {
        books.execute("INSERT OR IGNORE INTO accounts (number, name, type) VALUES (?1, 'Stripe Clearing', 'asset')",
                      stripe_clearing);
    }
    // COALESCE keeps an account that was already chosen. Where none was, the account is looked up
    // by number, and the setting stays NULL if there is no account with that number.
    books.execute(R"(
        UPDATE invoice_settings
        SET stripe_account_id = COALESCE(stripe_account_id, (SELECT id FROM accounts WHERE number = ?1)),
            stripe_fee_account_id = COALESCE(stripe_fee_account_id, (SELECT id FROM accounts WHERE number = ?2))
        WHERE id = 1)",
                  stripe_clearing, card_fees);
    // Read again after the update, so that the loop also covers accounts that were only just
    // filled in.
    auto settings = get(books);
    // An account left unused and so made inactive, by hand or by an import, would have every card payment refused.
    for (const auto& [id, what] :
         {std::pair{settings.stripe_account_id, "payments"}, std::pair{settings.stripe_fee_account_id, "fees"}}) {
        // Looked up afresh on each pass: if one account serves both roles, the second pass finds
        // it active and adds no second note.
        const auto account = id ? ledger::find_account(books, *id) : std::nullopt;
        if (account && !account->is_active) {
            ledger::set_account_active(books, account->id, true);
            settings.notes.push_back(
                fmt::format("{} {}, where Stripe's {} go, was inactive, so it has been made active "
                            "again.",
                            account->number, account->name, what));
        }
    }
    transaction.commit();
    // Returns this copy and not a fresh get(), because the notes exist only here and aren't
    // stored.
    return settings;
}

InvoiceSettings disconnect_stripe(db::Connection& books) {
    forget_key_in_file(books);
    return get(books);
}

// If one account is chosen for both, "payments" is the answer. An unset choice never equals an
// account id, so it matches nothing.
std::optional<std::string_view> stripe_role(db::Connection& books, RowId account_id) {
    const auto settings = get(books);
    if (settings.stripe_account_id == account_id) {
        return "payments";
    }
    return settings.stripe_fee_account_id == account_id ? std::optional<std::string_view>{"fees"} : std::nullopt;
}

// Takes the settings by value and returns the changed copy. Without a key they come back as they
// were; with one, only the hint and the test flag are added, not the key itself.
InvoiceSettings with_key_hint(InvoiceSettings settings, const std::optional<std::string>& key) {
    if (key) {
        settings.stripe_key_hint = platform::key_hint(*key);
        settings.stripe_test_mode = companies::is_stripe_test_key(*key);
    }
    return settings;
}

} // namespace quorin::sales::settings
