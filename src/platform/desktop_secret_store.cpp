#include "base/error.h"
#include "platform/identity.h"
#include "platform/secret_store.h"

#include <libsecret/secret.h>

namespace quorin::platform {
namespace {

const SecretSchema schema{identifier, SECRET_SCHEMA_NONE, {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}}};

void require_keyring(bool worked) {
    require(worked, "Your desktop's keyring, where keys are kept, couldn't be used. Unlock it, or install one such as "
                    "GNOME Keyring (gnome-keyring) or KWallet, then try again.");
}

/// Runs a libsecret call, which reports through its last parameter.
template <class Call>
auto attempt(Call call) {
    GError* error = nullptr;
    const auto result = call(&error);
    const bool worked = error == nullptr;
    g_clear_error(&error);
    require_keyring(worked);
    return result;
}

/// A locked keyring that the user won't unlock answers a look-up with nothing, and a removal by doing nothing. It
/// still shows that the entry is there.
bool has_entry(const std::string& name) {
    GList* entries = attempt([&](GError** error) {
        return secret_password_search_sync(&schema, SECRET_SEARCH_NONE, nullptr, error, "name", name.c_str(), nullptr);
    });
    const bool found = entries != nullptr;
    g_list_free_full(entries, g_object_unref);
    return found;
}

class DesktopSecretStore : public SecretStore {
public:
    std::optional<std::string> find(const std::string& name) override {
        if (!has_entry(name)) {
            return std::nullopt;
        }
        const std::unique_ptr<gchar, void (*)(gchar*)> secret{
            attempt([&](GError** error) {
                return secret_password_lookup_sync(&schema, nullptr, error, "name", name.c_str(), nullptr);
            }),
            secret_password_free};
        require_keyring(secret != nullptr);
        return secret.get();
    }

    void store(const std::string& name, const std::string& secret) override {
        const auto label = fmt::format("{}: {}", product_name, name);
        const auto stored = attempt([&](GError** error) {
            return secret_password_store_sync(&schema, SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                              nullptr, error, "name", name.c_str(), nullptr);
        });
        require_keyring(stored != FALSE);
    }

    void remove(const std::string& name) override {
        // Reading it first asks the user to unlock the keyring, which removing doesn't.
        if (find(name)) {
            attempt([&](GError** error) {
                return secret_password_clear_sync(&schema, nullptr, error, "name", name.c_str(), nullptr);
            });
            require_keyring(!has_entry(name));
        }
    }
};

} // namespace

std::shared_ptr<SecretStore> desktop_secret_store() {
    return std::make_shared<DesktopSecretStore>();
}

} // namespace quorin::platform
