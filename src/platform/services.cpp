/*
 * Sends a request to an outside service and reads the answer as JSON, and encodes text for use in
 * a URL. When no status came, the call refuses with a sentence; once one has, trouble with the
 * body is returned beside it in the Answer.
 */
#include "platform/services.h"

#include "base/error.h"
#include "base/text.h"

namespace quorin::platform {

Answer Services::send_and_read(http::Request request, std::string_view service_name) const {
    using Outcome = http::Response::Outcome;
    if (stand_in) {
        request.url.replace(0, std::string_view{"https:/"}.size(), *stand_in);
    }
    // Overrides any timeout that the caller put in the request.
    request.timeout = timeout;
    const auto response = http::send(request);
    if (response.status == 0) {
        require(response.outcome != Outcome::timed_out, "{} took too long to answer. Try again.", service_name);
        refuse("Couldn't reach {}. Check the internet connection and try again.", service_name);
    }
    if (response.outcome != Outcome::complete) {
        return {response.status, nullptr,
                response.is_over_limit ? fmt::format("it was longer than {} MB", request.largest_body >> 20)
                                       : "it was cut off"};
    }
    try {
        return {response.status, json::parse(response.body), ""};
    } catch (const AppError&) {
        // The parser's own words, such as "syntax error at line 1 column 63", would tell the user nothing.
        return {response.status, nullptr, response.body.empty() ? "it was empty" : "it isn't JSON"};
    }
}

std::string percent_encode(std::string_view text) {
    std::string encoded;
    for (const char c : text) {
        if (text::is_ascii_letter(c) || text::is_digit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            // Works byte by byte, so é in UTF-8 becomes %C3%A9 and a space %20.
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

} // namespace quorin::platform
