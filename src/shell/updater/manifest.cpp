/*
 * Turns a parsed release document into a Manifest, or refuses it. The document is read as a whole
 * first; its package then comes from the entry under platform_key or, where there is no platforms
 * object, from the document's own top level.
 */
#include "shell/updater/manifest.h"

#include "base/json_codec.h"

#include <glib.h>

namespace quorin::shell {
namespace {

struct Package {
    std::string url;
    std::string signature;
};
QUORIN_SNAKE_CASE_RECORD(Package, url, signature)

struct Document {
    std::optional<std::string> version;
    std::optional<std::string> name; ///< Stands in for the version.
    std::optional<std::string> notes;
    std::optional<std::string> pub_date;
    std::optional<json::Value> platforms;
};
QUORIN_SNAKE_CASE_RECORD(Document, version, name, notes, pub_date, platforms)

bool is_date_and_time(const std::string& text) {
    // No default time zone is given, so GLib refuses a time without an offset:
    // 2025-03-01T10:00:00Z passes, 2025-03-01T10:00:00 doesn't.
    GDateTime* moment = g_date_time_new_from_iso8601(text.c_str(), nullptr);
    if (moment != nullptr) {
        g_date_time_unref(moment);
    }
    return moment != nullptr;
}

} // namespace

Manifest read_manifest(const json::Value& document) {
    const auto [version, name, notes, published, platforms] = json::read<Document>(document);
    require(!published || is_date_and_time(*published), "The release's date can't be read.");
    // Comes before the lookup below, which counts on the key being there.
    require(!platforms || platforms->find(platform_key) != nullptr, "The release has no package for {}.", platform_key);
    const auto [url, signature] = json::read<Package>(platforms ? (*platforms)[platform_key] : document);
    return {required(version ? version : name, "The release has no version."), notes, published, url, signature};
}

} // namespace quorin::shell
