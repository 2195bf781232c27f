/*
 * Keeps the accountant's name and firm in the app folder's settings, under one key each, and hands
 * them back as a `Sender`.
 */
#include "accountant/profile.h"

#include "base/text.h"
#include "settings/settings.h"

namespace quorin::accountant {
namespace {

constexpr const char* name_key = "accountant_name";
constexpr const char* firm_key = "accountant_firm";

} // namespace

Sender read_profile(const Path& app_folder) {
    const auto stored = settings::load(app_folder);
    return {settings::get(stored, name_key).value_or(""), settings::get(stored, firm_key)};
}

void set_profile(const Path& app_folder, const Sender& profile) {
    // Trimmed before the check, so a name of spaces alone is refused and the stored profile stays.
    const auto name = text::trim(profile.name);
    require(!name.empty(), "Enter your name, so your clients know who changes are from.");
    settings::change(app_folder, {{name_key, name}, {firm_key, text::trim_optional(profile.firm)}});
}

} // namespace quorin::accountant
