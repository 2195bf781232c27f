// The settings that a release is built with. docs/releasing.md explains them.
#pragma once

#include <string_view>

namespace quorin::shell {

struct Release {
    std::string_view version;
    std::string_view update_endpoint;
    std::string_view update_public_key; ///< A minisign public key file, in base64.
};

} // namespace quorin::shell
