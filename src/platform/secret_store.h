// Where the keys that the user enters are kept. They never go into a file of ours.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace quorin::platform {

/// Safe to use from several threads. A call may wait for the user to unlock the keyring.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    /// Nothing only when there is no such secret. One that can't be read, as in a locked keyring, is a refusal.
    virtual std::optional<std::string> find(const std::string& name) = 0;
    virtual void store(const std::string& name, const std::string& secret) = 0;
    /// A missing secret is no error.
    virtual void remove(const std::string& name) = 0;

    /// For showing settings, where a store that can't be read is as good as an empty one.
    std::optional<std::string> find_if_readable(const std::string& name);
};

/// All that the page is shown of a key: "…" and its last four characters.
std::string key_hint(std::string_view key);

/// The desktop's Secret Service: GNOME Keyring, KWallet or the like.
std::shared_ptr<SecretStore> desktop_secret_store();

/// Forgets everything when the process ends. For tests and quorin-drive.
std::shared_ptr<SecretStore> memory_secret_store();

} // namespace quorin::platform
