// latest.json: what the update server says about the newest release.
#pragma once

#include "base/json.h"

namespace quorin::shell {

struct Manifest {
    std::string version;
    std::optional<std::string> notes;
    std::optional<std::string> published;
    std::string url;       ///< Of the package for this platform.
    std::string signature; ///< Its minisign signature file, in base64.
};

/// Refuses a manifest that is malformed or has nothing for this platform.
Manifest read_manifest(const json::Value& document);

} // namespace quorin::shell
