// The company's Stripe key. The secret store may wait on an unlock prompt, so the books only say where the key is:
// it is read and written after their lock has been let go.
#pragma once

#include "db/connection.h"
#include "platform/secret_store.h"

#include <functional>

namespace quorin::sales::stripe {

/// Returns the key, trimmed.
std::string check_key_form(std::string_view entered);

struct KeyPlace {
    /// Its name in the secret store. That takes in the books' id, so a new or reset company never finds the key of an
    /// earlier file of the same name.
    std::optional<std::string> entry;
    /// Other copies of the program may have left a key in the file itself. It stands in for a missing entry.
    std::optional<std::string> key_in_file;
};

KeyPlace key_place(db::Connection& books, std::string_view file);

/// Nothing only when there is no key. One that can't be read is a refusal.
std::optional<std::string> find_key(platform::SecretStore& secrets, const KeyPlace& place);
/// For showing settings, where a key that can't be read is as good as none.
std::optional<std::string> find_key_if_readable(platform::SecretStore& secrets, const KeyPlace& place);

/// Stores the key, or with none removes it, and then updates the books. If that fails the earlier key is put back.
void replace_key(platform::SecretStore& secrets, const KeyPlace& place, const std::optional<std::string>& key,
                 const std::function<void()>& update_books);

} // namespace quorin::sales::stripe
