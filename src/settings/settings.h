// settings.json: what belongs to this installation rather than to a company. It never holds a secret.
#pragma once

#include "base/json.h"
#include "platform/files.h"

#include <initializer_list>
#include <map>

namespace quorin::settings {

/// Keeps the keys and values that this version doesn't know, so that saving doesn't lose them.
using Settings = std::map<std::string, json::Value, std::less<>>;

/// Never fails: a file that is missing or can't be understood is empty.
Settings load(const Path& app_folder);
/// Only a text that isn't empty counts.
std::optional<std::string> get(const Settings& settings, std::string_view key);

struct Change {
    std::string key;
    std::optional<std::string> value; ///< Nothing removes the key.
};

/// Loads, changes and saves in one step, so that two commands at once don't lose each other's keys.
void change(const Path& app_folder, std::initializer_list<Change> changes);

} // namespace quorin::settings
