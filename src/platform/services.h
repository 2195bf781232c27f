// What a command needs to talk to an outside service: its key, and a way to reach it.
#pragma once

#include "base/json.h"
#include "platform/http.h"
#include "platform/secret_store.h"

namespace quorin::platform {

struct Answer {
    int status;
    json::Value body;   ///< Null when it is empty, cut short or not JSON.
    std::string unread; ///< Why the body is null, when it is: "it was cut off", or what is wrong with its JSON.
};

struct Services {
    std::shared_ptr<SecretStore> secrets = desktop_secret_store();
    /// For tests and quorin-drive: with "http://127.0.0.1:9000", a request for https://host/path goes to
    /// http://127.0.0.1:9000/host/path.
    std::optional<std::string> stand_in;
    std::chrono::milliseconds timeout = std::chrono::seconds{300};

    /// Leaves judging the status to the caller, and follows no redirect. When no answer comes it refuses with a
    /// sentence that names the service. Never call it while holding the lock on the books.
    Answer send_and_read(http::Request request, std::string_view service_name) const;
};

/// Everything but ASCII letters, digits and "-._~" as %XX.
std::string percent_encode(std::string_view text);

} // namespace quorin::platform
