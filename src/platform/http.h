// One HTTP request, through the system's certificates and proxy. It blocks, so it belongs on a worker.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorin::platform::http {

struct Request {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;                  ///< With one the request is a POST; without, a GET.
    std::optional<std::chrono::milliseconds> timeout; ///< For the whole exchange.
    /// Only ever to https. Not for a request that carries a key, which would follow it to another host.
    bool follow_redirects = false;
    /// The most of a body that is taken in: a server that never stops can't fill the memory. JSON takes a few times
    /// its size once read, so a service that answers in JSON asks for far less than a download does.
    std::size_t largest_body = std::size_t{512} << 20;
    /// Told of each piece of a successful answer's body, and of the whole body's size when the server gives it.
    std::function<void(std::size_t piece_size, std::optional<std::int64_t> total_size)> on_piece;
};

struct Response {
    enum class Outcome { complete, timed_out, failed };

    Outcome outcome;
    std::string failure; ///< Why it isn't complete.
    int status;          ///< 0 when no answer began to arrive.
    std::string body;
    bool is_over_limit = false; ///< Cut off at the request's `largest_body`.

    bool is_success() const { return status >= 200 && status < 300; }
};

/// Throws only when no connection can be set up at all.
Response send(const Request& request);

} // namespace quorin::platform::http
