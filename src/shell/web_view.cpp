/*
 * Creates the WebKit view that shows the embedded front end, and keeps it there. Pages and their
 * files are answered from the program's assets through a URI scheme of its own, registered on the
 * context before the view exists. Each navigation is then judged in decide_policy, which keeps the
 * page's own addresses in the view, gives web and mail links to the desktop and drops the rest.
 */
#include "shell/web_view.h"

#include "platform/identity.h"
#include "shell/assets.h"
#include "shell/glib.h"

#include <algorithm>

namespace quorin::shell {
namespace {

constexpr const char* scheme = "app";

void serve(WebKitURISchemeRequest* request, gpointer) {
    const std::string_view path = webkit_uri_scheme_request_get_path(request);
    const auto* asset = find_asset(path);
    // A path with a dot is taken for a file: "/invoices/12" gets the page, while "/absent.js" gets
    // the error below, not HTML in place of a script.
    if (asset == nullptr && path.find('.') == std::string_view::npos) {
        // A route of the single page.
        asset = find_asset("/index.html");
    }
    if (asset == nullptr) {
        GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    const auto contents = asset->contents();
    const auto size = static_cast<gssize>(contents.size());
    // WebKit reads the stream after this function has returned, so the stream gets its own copy of
    // the bytes and frees it with g_free. Owned gives up only this function's reference.
    const Owned<GInputStream> stream{
        g_memory_input_stream_new_from_data(g_memdup2(contents.data(), contents.size()), size, g_free)};
    webkit_uri_scheme_request_finish(request, stream.get(), size, std::string{asset->media_type}.c_str());
}

bool starts_with_any(std::string_view address, std::initializer_list<std::string_view> beginnings) {
    return std::ranges::any_of(beginnings, [&](std::string_view start) { return address.starts_with(start); });
}

// Returning FALSE leaves the decision to WebKit, which goes ahead with it; TRUE says that it has
// been made here.
gboolean decide_policy(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        // The addresses that pass below for the sake of an attachment's frame must never replace the page.
        auto* response = WEBKIT_RESPONSE_POLICY_DECISION(decision);
        const char* address = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(response));
        // Responses for inner frames and for the page's own resources pass; only what would become
        // the main page is held to page_root.
        if (webkit_response_policy_decision_is_main_frame_main_resource(response) == FALSE ||
            starts_with_any(address, {page_root})) {
            return FALSE;
        }
        webkit_policy_decision_ignore(decision);
        return TRUE;
    }

    // The types left are a navigation and a new window, and both arrive as a navigation decision,
    // so the cast holds for either.
    auto* action = webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    // A new window fails the type test even for the page's own addresses, so no second view opens.
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        starts_with_any(address, {page_root, "blob:app://localhost/", "webkit-pdfjs-viewer:", "about:blank"})) {
        return FALSE;
    }
    // Refused here in every remaining case; the desktop is then asked to open just the three kinds
    // below. A "file:" address, for example, goes nowhere.
    webkit_policy_decision_ignore(decision);
    if (starts_with_any(address, {"https://", "http://", "mailto:"})) {
        gtk_show_uri_on_window(GTK_WINDOW(gtk_widget_get_toplevel(GTK_WIDGET(view))), address, GDK_CURRENT_TIME,
                               nullptr);
    }
    return TRUE;
}

/// A browser's Back, Reload and Open Link have no place here; cutting and pasting do.
gboolean filter_context_menu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult* target, gpointer) {
    // TRUE suppresses the menu, so it appears only over an editable field or a selection.
    return static_cast<gboolean>(webkit_hit_test_result_context_is_editable(target) == FALSE &&
                                 webkit_hit_test_result_context_is_selection(target) == FALSE);
}

// A WebDriver session asks for a view through "create-web-view". The answer is the view that the
// window already shows, so that tests drive the real page and not a new, empty one.
void offer_to_automation(WebKitWebContext* context, WebKitWebView* view) {
    connect(
        context, "automation-started",
        [](WebKitWebContext*, WebKitAutomationSession* session, WebKitWebView* offered) {
            auto* info = webkit_application_info_new();
            webkit_application_info_set_name(info, platform::package_name);
            webkit_automation_session_set_application_info(session, info);
            // The session keeps its own reference to the info.
            webkit_application_info_unref(info);
            connect(
                session, "create-web-view", [](WebKitAutomationSession*, WebKitWebView* only) { return only; },
                offered);
        },
        view);
}

Owned<WebKitWebContext> create_context(const Path& storage) {
    // The context takes its own reference to the data manager, so this one may end with the
    // function.
    const Owned<WebKitWebsiteDataManager> data{webkit_website_data_manager_new(
        "base-data-directory", storage.c_str(), "base-cache-directory", (storage / "cache").c_str(), nullptr)};
    Owned<WebKitWebContext> context{webkit_web_context_new_with_website_data_manager(data.get())};
    // WebKit wants the sandbox chosen before the context starts its first web process, so this
    // belongs here and not after the view is made.
    webkit_web_context_set_sandbox_enabled(context.get(), TRUE);
    const char* const languages[] = {"en-CA", nullptr};
    webkit_web_context_set_preferred_languages(context.get(), languages);

    webkit_web_context_register_uri_scheme(context.get(), scheme, serve, nullptr, nullptr);
    auto* security = webkit_web_context_get_security_manager(context.get());
    // Has WebKit treat the embedded pages as a secure origin, as it would https; the next line
    // lets CORS requests be made to the scheme.
    webkit_security_manager_register_uri_scheme_as_secure(security, scheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme);
    return context;
}

} // namespace

// The view is returned with a floating reference, which the container it is added to takes over.
// It also keeps the context alive once the local reference is gone.
WebKitWebView* create_web_view(const Path& storage, bool automated) {
    const auto context = create_context(storage);
    webkit_web_context_set_automation_allowed(context.get(), static_cast<gboolean>(automated));
    // Both properties can be set only during construction, hence g_object_new.
    auto* view =
        WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context.get(), "is-controlled-by-automation",
                                     static_cast<gboolean>(automated), nullptr));
    if (automated) {
        offer_to_automation(context.get(), view);
    }
    connect(view, "decide-policy", decide_policy);
    connect(view, "context-menu", filter_context_menu);
    // The books live in this process, so a page that crashed loses nothing by starting again.
    connect(view, "web-process-terminated", [](WebKitWebView* crashed, WebKitWebProcessTerminationReason, gpointer) {
        webkit_web_view_reload(crashed);
    });
    return view;
}

// The script reaches only pages loaded after this call, so add it before the first load. The two
// nulls set no limits on the addresses it runs at.
void run_in_top_frame(WebKitWebView* view, const std::string& source) {
    auto* script = webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                          WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(webkit_web_view_get_user_content_manager(view), script);
    webkit_user_script_unref(script);
}

} // namespace quorin::shell
