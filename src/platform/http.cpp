/*
 * Carries out one HTTP request with libcurl and returns whatever came back. Building a Transfer
 * sets the options and throws if one is refused. run() then blocks while libcurl hands pieces of
 * the body to receive(), which fills the same response that run() returns. Failures during the
 * exchange are reported in the response's outcome, not thrown.
 */
#include "platform/http.h"

#include "base/error.h"

#include <curl/curl.h>
#include <gio/gio.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace quorin::platform::http {
namespace {

void check_set_up(CURLcode result) {
    require(result == CURLE_OK, "Couldn't set up the connection: {}", curl_easy_strerror(result));
}

/// libcurl reads the proxy variables itself. Without them the desktop's setting holds; GNOME ignores the variables.
std::optional<std::string> desktop_proxy(const std::string& url) {
    if (url.starts_with("http://127.0.0.1:")) {
        return ""; // No proxy can reach our loopback.
    }
    constexpr const char* variables[] = {"https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"};
    if (std::ranges::any_of(variables, [](const char* name) { return std::getenv(name) != nullptr; })) {
        return std::nullopt;
    }
    const std::unique_ptr<gchar*, void (*)(gchar**)> proxies{
        g_proxy_resolver_lookup(g_proxy_resolver_get_default(), url.c_str(), nullptr, nullptr), g_strfreev};
    const char* first = proxies ? *proxies : nullptr;
    return first != nullptr && std::string_view{first} != "direct://" ? std::optional<std::string>{first}
                                                                      : std::nullopt;
}

// The handle keeps pointers to this object and to the request's body, so neither may move or go
// away before run() has returned.
class Transfer {
public:
    explicit Transfer(const Request& request) : request_(request) {
        // A local static is initialised once even when several threads arrive together, and each
        // later transfer checks the same result.
        static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
        check_set_up(initialised);
        handle_.reset(curl_easy_init());
        check_set_up(handle_ ? CURLE_OK : CURLE_FAILED_INIT);

        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout ? request.timeout->count() : 0));
        set(CURLOPT_FOLLOWLOCATION, request.follow_redirects ? 1L : 0L);
        set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        set(CURLOPT_MAXREDIRS, 10L);
        set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
        set(CURLOPT_WRITEDATA, this);
        if (const auto proxy = desktop_proxy(request.url)) {
            set(CURLOPT_PROXY, proxy->c_str());
        }
        // The usual way to name the system's certificates, which libcurl leaves to its caller.
        if (const char* certificates = std::getenv("SSL_CERT_FILE")) {
            set(CURLOPT_CAINFO, certificates);
        }
        // libcurl copies its other string options but only points at POSTFIELDS. Giving the size
        // lets a body hold zero bytes.
        if (request.body) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
            set(CURLOPT_POSTFIELDS, request.body->data());
            // A header with nothing after the colon stops libcurl sending its own Expect, which
            // can hold the body back while it waits for a go-ahead.
            add_header("Expect:");
        }
        for (const auto& [name, value] : request.headers) {
            add_header(fmt::format("{}: {}", name, value));
        }
        set(CURLOPT_HTTPHEADER, headers_.get());
    }

    // Good for one call, as the response is moved out. A 404 that arrives whole still counts as
    // complete; a body over the limit ends as failed, because receive() stopped it.
    Response run() {
        const CURLcode result = curl_easy_perform(handle_.get());
        response_.status = status();
        if (result != CURLE_OK) {
            response_.outcome =
                result == CURLE_OPERATION_TIMEDOUT ? Response::Outcome::timed_out : Response::Outcome::failed;
            response_.failure = curl_easy_strerror(result);
        }
        return std::move(response_);
    }

private:
    // curl_easy_setopt is variadic and converts nothing, so each number must already have the type
    // that libcurl reads: 1L, not 1.
    template <class Value>
    void set(CURLoption option, Value value) {
        check_set_up(curl_easy_setopt(handle_.get(), option, value));
    }

    void add_header(const std::string& line) {
        // A line break would let the value add headers of its own.
        const bool is_one_line = std::ranges::none_of(line, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
        check_set_up(is_one_line ? CURLE_OK : CURLE_BAD_FUNCTION_ARGUMENT);
        headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
    }

    int status() const {
        long code = 0;
        curl_easy_getinfo(handle_.get(), CURLINFO_RESPONSE_CODE, &code);
        return static_cast<int>(code);
    }

    /// Taking less than it is given makes libcurl stop.
    static std::size_t receive(char* data, std::size_t, std::size_t size, Transfer* self) noexcept {
        auto& response = self->response_;
        // Checked before appending, so the body never passes the limit: with a limit of 10 and 8
        // held, 2 more fit but 3 stop the transfer.
        if (response.body.size() + size > self->request_.largest_body) {
            response.is_over_limit = true;
            return 0;
        }
        response.body.append(data, size);
        // is_success() needs the status here, before run() sets it.
        response.status = self->status();
        if (self->request_.on_piece && response.is_success()) {
            curl_off_t total = -1;
            curl_easy_getinfo(self->handle_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
            self->request_.on_piece(size, total >= 0 ? std::optional<std::int64_t>{total} : std::nullopt);
        }
        return size;
    }

    const Request& request_;
    Response response_{};
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> headers_{nullptr, curl_slist_free_all};
    // Declared last so that it is destroyed first: the header list must outlive the handle that
    // uses it.
    std::unique_ptr<CURL, void (*)(CURL*)> handle_{nullptr, curl_easy_cleanup};
};

} // namespace

Response send(const Request& request) {
    return Transfer{request}.run();
}

} // namespace quorin::platform::http
