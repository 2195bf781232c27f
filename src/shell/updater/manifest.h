// latest.json: what the update server says about the newest release.
#pragma once

#include "base/json.h"

namespace quorin::shell {

/// The key of this build's packages in a manifest, and in their signatures.
inline constexpr std::string_view platform_key = "linux-x86_64";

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
