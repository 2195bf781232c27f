// Which provider reads invoices, with what key and model. They belong to the installation, not to a company.
#pragma once

#include "platform/services.h"
#include "scanning/exchange.h"
#include "settings/settings.h"

namespace quorin::scanning {

struct ProviderStatus {
    Provider id;
    std::string name;
    bool configured;
    std::optional<std::string> hint;
    std::optional<std::string> model; ///< Nothing while it is the default.
    std::string default_model;
};
QUORIN_RECORD(ProviderStatus, id, name, configured, hint, model, default_model)

struct ScanningSettings {
    std::optional<Provider> provider; ///< The one that reads invoices.
    std::vector<ProviderStatus> providers;
};
QUORIN_RECORD(ScanningSettings, provider, providers)

/// Any of its functions may wait for the keyring or for a provider, so none is called under the lock on the books.
class SettingsStore {
public:
    SettingsStore(Path app_folder, const platform::Services& services)
        : app_folder_(std::move(app_folder)), services_(services) {}

    ScanningSettings report() const;
    /// That of the chosen provider while it has a key, or else of the first that has one.
    std::optional<Access> active_access() const;

    void set_provider(Provider provider) const;
    /// Stores a key only once the provider has accepted it.
    void set_key(Provider provider, std::string_view typed_key) const;
    /// Nothing, or a blank, goes back to the default. With a key, the provider is first asked whether it knows the
    /// model.
    void set_model(Provider provider, const std::optional<std::string>& typed_model) const;
    void clear_key(Provider provider) const;

private:
    std::optional<std::string> api_key(const settings::Settings& stored, Provider provider) const;

    Path app_folder_;
    const platform::Services& services_;
};

} // namespace quorin::scanning
