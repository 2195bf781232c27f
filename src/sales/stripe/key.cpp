/*
 * Checks, finds and replaces the company's Stripe key. `key_place` reads from the books where the
 * key may be, and the other functions work from that `KeyPlace` without touching the database
 * themselves. A key in the secret store wins over one left in the company file.
 */
#include "sales/stripe/key.h"

#include "base/text.h"
#include "companies/books_id.h"
#include "sales/stripe/client.h"

namespace quorin::sales::stripe {
namespace {

std::optional<std::string> read_entry(platform::SecretStore& secrets, const KeyPlace& place) {
    // Books without an id have no name for an entry, so only the key in the file can serve them.
    if (!place.entry) {
        return std::nullopt;
    }
    // Storing a key clears the one in the file, so a file that still has one can do without the keyring.
    return place.key_in_file ? secrets.find_if_readable(*place.entry) : secrets.find(*place.entry);
}

} // namespace

std::string check_key_form(std::string_view entered) {
    auto key = text::trim(entered);
    // A publishable key gets its own message, so this test has to come before the general one,
    // which would refuse it too.
    require(!key.starts_with("pk_"),
            "That's a publishable key. Paste the secret key (sk_…) or a restricted key (rk_…).");
    require((key.starts_with("sk_") || key.starts_with("rk_")) && key.size() >= 20 && is_token(key),
            "Paste a Stripe secret key (sk_…) or restricted key (rk_…).");
    return key;
}

KeyPlace key_place(db::Connection& books, std::string_view file) {
    const auto books_id = companies::find_books_id(books);
    return {
        .entry = books_id ? std::optional{fmt::format("Stripe key of {} ({})", file, *books_id)} : std::nullopt,
        .key_in_file =
            books.find<std::string>("SELECT stripe_key FROM invoice_settings WHERE id = 1 AND stripe_key IS NOT NULL"),
    };
}

std::optional<std::string> find_key(platform::SecretStore& secrets, const KeyPlace& place) {
    const auto stored = read_entry(secrets, place);
    return stored ? stored : place.key_in_file;
}

std::optional<std::string> find_key_if_readable(platform::SecretStore& secrets, const KeyPlace& place) {
    const auto stored = place.entry ? secrets.find_if_readable(*place.entry) : std::nullopt;
    return stored ? stored : place.key_in_file;
}

void replace_key(platform::SecretStore& secrets, const KeyPlace& place, const std::optional<std::string>& key,
                 const std::function<void()>& update_books) {
    // Called as (earlier, new) to make the change and as (new, earlier) to undo it. With no key on
    // either side it does nothing, so `place.entry` is needed only when something is stored or
    // removed.
    const auto change = [&](const std::optional<std::string>& from, const std::optional<std::string>& to) {
        if (to) {
            secrets.store(place.entry.value(), *to);
        } else if (from) {
            secrets.remove(place.entry.value());
        }
    };
    const auto earlier = read_entry(secrets, place);
    // This stands outside the `try`: if the store refuses the key, the books haven't been touched
    // and there is nothing to put back.
    change(earlier, key);
    try {
        update_books();
    } catch (...) {
        // If there was no earlier key, this removes the new one again. The error from
        // `update_books` then goes on to the caller.
        change(key, earlier);
        throw;
    }
}

} // namespace quorin::sales::stripe
