/*
 * Keeps each provider's API key and model, and decides which provider reads invoices. A key is
 * looked for in the secret store first and then in the settings file, while the choice of provider
 * and the models live in the file alone. The file is loaded afresh on each call, and the providers
 * are tried with the chosen one first until one has a key. Setters do their checks before storing
 * anything, so a refusal leaves the earlier state in place.
 */
#include "scanning/settings.h"

#include "base/text.h"

#include <algorithm>

namespace quorin::scanning {
namespace {

constexpr auto choice_name = "scan_provider";
constexpr std::size_t shortest_key = 20;

// The same name serves in the secret store and in the settings file, so changing it would lose
// sight of keys already stored.
std::string key_name(Provider provider) {
    return fmt::format("{}_api_key", provider);
}

std::string model_name(Provider provider) {
    return fmt::format("{}_model", provider);
}

std::string model(const settings::Settings& stored, Provider provider) {
    return settings::get(stored, model_name(provider)).value_or(std::string{definition(provider).default_model});
}

/// The order in which the providers are tried for a key.
std::vector<Provider> chosen_first(const settings::Settings& stored) {
    const auto chosen = settings::get(stored, choice_name);
    std::vector<Provider> providers;
    for (const auto& [provider, id] : enumerators<Provider>) {
        // With B chosen among A, B and C the order is B, A, C. With no choice, or an unknown one,
        // it is the declared order.
        providers.insert(chosen == id ? providers.begin() : providers.end(), provider);
    }
    return providers;
}

// Returns the key with the white space at its ends removed; white space inside it is refused. An
// empty prefix matches any key, so then only the other tests count.
std::string key_format_check(Provider provider, std::string_view typed_key) {
    const auto [name, default_model, prefix] = definition(provider);
    auto key = text::trim(typed_key);
    require(key.size() >= shortest_key && key.starts_with(prefix) && !text::has_white_space(key) &&
                !text::has_control_character(key),
            "That doesn't look like a {} API key. {}", name,
            prefix.empty() ? "Copy it from Google AI Studio." : fmt::format("It starts with {}.", prefix));
    return key;
}

} // namespace

/// A key that someone has put into settings.json is honoured, but none is ever written there.
std::optional<std::string> SettingsStore::api_key(const settings::Settings& stored, Provider provider) const {
    // A secret that can't be read, or is empty, counts as none, and the file is tried instead.
    const auto secret = services_.secrets->find_if_readable(key_name(provider));
    return secret && !secret->empty() ? secret : settings::get(stored, key_name(provider));
}

ScanningSettings SettingsStore::report() const {
    const auto stored = settings::load(app_folder_);
    ScanningSettings result;
    for (const auto provider : chosen_first(stored)) {
        const auto key = api_key(stored, provider);
        // The first provider with a key wins, as in active_access; the two must keep to the same
        // rule, or the report would name a provider that isn't used.
        if (key && !result.provider) {
            result.provider = provider;
        }
        result.providers.push_back({.id = provider,
                                    .name = std::string{definition(provider).name},
                                    .configured = key.has_value(),
                                    .hint = key ? std::optional{platform::key_hint(*key)} : std::nullopt,
                                    .model = settings::get(stored, model_name(provider)),
                                    .default_model = std::string{definition(provider).default_model}});
    }
    // Chosen-first order served only to pick the provider. Sorting by id keeps the list from
    // shifting when the choice changes.
    std::ranges::sort(result.providers, {}, &ProviderStatus::id);
    return result;
}

std::optional<Access> SettingsStore::active_access() const {
    const auto stored = settings::load(app_folder_);
    for (const auto provider : chosen_first(stored)) {
        if (const auto key = api_key(stored, provider)) {
            return Access{provider, *key, model(stored, provider)};
        }
    }
    return std::nullopt;
}

void SettingsStore::set_provider(Provider provider) const {
    // A choice without a key would have no effect, since active_access passes over such a
    // provider.
    require(api_key(settings::load(app_folder_), provider).has_value(), "Add a {} API key first.",
            definition(provider).name);
    settings::change(app_folder_, {{choice_name, std::string{to_text(provider)}}});
}

void SettingsStore::set_key(Provider provider, std::string_view typed_key) const {
    const auto key = key_format_check(provider, typed_key);
    verify_key(services_, {provider, key, model(settings::load(app_folder_), provider)});
    services_.secrets->store(key_name(provider), key);
    // Comes last, so that if storing the secret fails, a key in the file is still there to use.
    settings::change(app_folder_, {{key_name(provider), std::nullopt}});
}

void SettingsStore::set_model(Provider provider, const std::optional<std::string>& typed_model) const {
    const std::string default_model{definition(provider).default_model};
    const auto wanted = text::trim_optional(typed_model).value_or(default_model);
    check_model_name(wanted);
    // Without a key there is no way to ask the provider, so the model is stored after the name
    // check alone.
    if (const auto key = api_key(settings::load(app_folder_), provider)) {
        verify_key(services_, {provider, *key, wanted});
    }
    // The default is never stored, so that it follows the program's updates.
    settings::change(app_folder_,
                     {{model_name(provider), wanted == default_model ? std::nullopt : std::optional{wanted}}});
}

void SettingsStore::clear_key(Provider provider) const {
    const auto name = key_name(provider);
    // A key in the file can be removed even on a desktop that has no keyring.
    const bool is_only_in_file =
        settings::get(settings::load(app_folder_), name) && !services_.secrets->find_if_readable(name);
    // When both places hold the key, both must be cleared: removing only the secret would bring
    // the file's key back into use.
    if (!is_only_in_file) {
        services_.secrets->remove(name);
    }
    settings::change(app_folder_, {{name, std::nullopt}});
}

} // namespace quorin::scanning
