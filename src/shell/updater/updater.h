// Finds a newer release, and puts it in the running program's place. What it finds and downloads is held for the page
// under resource ids.
#pragma once

#include "base/record.h"
#include "platform/files.h"
#include "shell/release.h"
#include "shell/updater/manifest.h"

#include <functional>
#include <map>
#include <mutex>

namespace quorin::shell {

using ResourceId = std::uint32_t;

struct Update {
    ResourceId rid;
    std::string current_version;
    std::string version;
    std::optional<std::string> date;
    std::optional<std::string> body;
    json::Value raw_json;
};
QUORIN_RECORD(Update, rid, current_version, version, date, body, raw_json)

class Updater {
public:
    /// Receives the events "Started", "Progress" and "Finished".
    using Listener = std::function<void(const json::Value&)>;

    Updater(Release release, Path program) : release_(release), program_(std::move(program)) {}

    std::optional<Update> check();
    /// Holds the package only once its signature has been verified.
    ResourceId download(ResourceId update, const Listener& listener);
    /// Uses the package up.
    void install(ResourceId package);
    void close(ResourceId resource);

private:
    using Resource = std::variant<Manifest, std::string>;

    ResourceId hold(Resource resource);
    template <class Kind>
    Kind held(ResourceId resource);

    Release release_;
    Path program_;
    std::mutex mutex_;
    std::map<ResourceId, Resource> resources_;
    ResourceId last_id_ = 0;
};

} // namespace quorin::shell
