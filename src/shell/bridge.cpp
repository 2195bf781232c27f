#include "shell/bridge.h"

#include "base/json_codec.h"
#include "shell/glib.h"
#include "shell/web_view.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <random>

namespace quorin::shell {
namespace {

/// Workers also wait on dialogs and on slow services, so there are more of them than there are cores to keep busy.
constexpr std::size_t worker_count = 16;

std::string random_token() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
}

} // namespace

struct Bridge::Workers {
    boost::asio::thread_pool pool{worker_count};
};

Bridge::Bridge(WebKitWebView* view, Answer answer)
    : answer_(std::move(answer)), token_(random_token()), workers_(std::make_unique<Workers>()) {
    auto* content = webkit_web_view_get_user_content_manager(view);
    connect(
        content, "script-message-with-reply-received::quorin",
        [](WebKitUserContentManager*, JSCValue* message, WebKitScriptMessageReply* reply, Bridge* self) -> gboolean {
            self->receive(message, reply);
            return TRUE;
        },
        this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "quorin", nullptr);

    // Every frame can reach the message handler, but only the top frame of our own page is told the token. The
    // answer arrives as the message of a rejection (see `receive`); a promise that WebKit fulfils means no answer came.
    const auto source = fmt::format(R"(
        if (location.href.startsWith('{}')) {{
            const handler = window.webkit.messageHandlers.quorin;
            const send = (request) => handler.postMessage('{}' + request).then(
                () => {{ throw new Error('The program gave no answer.'); }},
                (answer) => answer.message);
            Object.defineProperty(window, 'quorinBridge', {{ value: Object.freeze({{ send }}) }});
        }})",
                                    page_root, token_);
    run_in_top_frame(view, source);
}

Bridge::~Bridge() = default;

void Bridge::receive(JSCValue* message, WebKitScriptMessageReply* reply) {
    auto text = take_string(jsc_value_to_string(message));
    if (!text.starts_with(token_)) {
        webkit_script_message_reply_return_error_message(reply, "Only the program's own page can call commands.");
        return;
    }

    // The answer goes back as text, never as a JavaScript value. WebKit reads a reply's value in the context that it
    // holds when the reply is sent, and after ten idle seconds it replaces that context. A value made in the context
    // of a slow request then had its strings taken into the new engine's tables, and freeing the old engine left those
    // tables pointing at freed memory, which crashed the program later. Text needs no context.
    webkit_script_message_reply_ref(reply);
    boost::asio::post(workers_->pool, [this, reply, request = std::move(text)] {
        post_to_main_thread([reply, answer = answer_(std::string_view{request}.substr(token_.size()))] {
            webkit_script_message_reply_return_error_message(reply, answer.c_str());
            webkit_script_message_reply_unref(reply);
        });
    });
}

std::function<void(const json::Value&)> open_channel(WebKitWebView* view, const std::string& channel) {
    return [view, name = json::to_text(channel)](const json::Value& message) {
        const auto script =
            fmt::format("dispatchEvent(new CustomEvent({}, {{ detail: {} }}))", name, json::to_text(message));
        post_to_main_thread([view, script] {
            webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr, nullptr);
        });
    };
}

} // namespace quorin::shell
