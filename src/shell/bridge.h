// Carries the page's requests to the worker pool, and the replies back.
#pragma once

#include "base/json.h"

#include <webkit2/webkit2.h>

#include <functional>
#include <memory>
#include <string>

namespace quorin::shell {

class Bridge {
public:
    /// Turns a request's text into its reply's. It runs on a worker, several at a time, and never throws.
    using Answer = std::function<std::string(std::string_view)>;

    /// Gives the page `window.quorinBridge.send(request): Promise<string>`.
    Bridge(WebKitWebView* view, Answer answer);
    ~Bridge();

private:
    void receive(JSCValue* message, WebKitScriptMessageReply* reply);

    struct Workers;
    Answer answer_;
    std::string token_;
    std::unique_ptr<Workers> workers_;
};

/// Lets a running command send messages to the page, from any thread. They arrive in order, as events of the window
/// that are named by the page's own name for the channel.
std::function<void(const json::Value&)> open_channel(WebKitWebView* view, const std::string& channel);

} // namespace quorin::shell
