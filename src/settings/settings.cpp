/*
 * Reads and rewrites settings.json as a flat map from key to JSON value. Every change loads the
 * whole file, applies its edits and replaces the file, all under one lock.
 */
#include "settings/settings.h"

#include "base/error.h"

#include <mutex>

namespace quorin::settings {
namespace {

constexpr std::string_view file_name = "settings.json";

json::Value read_document(const Path& app_folder) {
    try {
        return json::parse(platform::read_file(app_folder / file_name));
    } catch (const AppError&) {
        return {};
    }
}

void set_key(Settings& settings, const std::string& key, const std::optional<std::string>& value) {
    if (value) {
        settings[key] = *value;
    } else {
        settings.erase(key);
    }
}

void save(const Settings& settings, const Path& app_folder) {
    json::Object document;
    for (const auto& [key, value] : settings) {
        document.push_back({key, value});
    }
    // A first save may find no folder yet.
    platform::create_private_folder(app_folder);
    platform::replace_file(app_folder / file_name, json::to_pretty_text(document));
}

} // namespace

Settings load(const Path& app_folder) {
    Settings settings;
    // A document that isn't an object has no members and so gives an empty map. If a key occurs
    // twice, the last value wins.
    if (const auto document = read_document(app_folder); const auto* members = document.object()) {
        for (const auto& [key, value] : *members) {
            settings[key] = value;
        }
    }
    return settings;
}

std::optional<std::string> get(const Settings& settings, std::string_view key) {
    const auto found = settings.find(key);
    // A number or any other value that isn't a string reads as absent.
    const auto* text = found != settings.end() ? found->second.string() : nullptr;
    return text != nullptr && !text->empty() ? std::optional{*text} : std::nullopt;
}

void change(const Path& app_folder, std::initializer_list<Change> changes) {
    // Shared by all callers in the process, whatever their folder. load takes no lock, so calling
    // it here can't deadlock.
    static std::mutex file_mutex;
    const std::lock_guard lock{file_mutex};

    auto settings = load(app_folder);
    for (const auto& [key, value] : changes) {
        set_key(settings, key, value);
    }
    save(settings, app_folder);
}

} // namespace quorin::settings
