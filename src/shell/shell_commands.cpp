#include "shell/shell_commands.h"

#include "platform/identity.h"
#include "shell/bridge.h"
#include "shell/dialogs.h"
#include "shell/glib.h"

namespace quorin::shell {
namespace {

using commands::plain;

/// The page sends "OkCancel", or labels of its own.
ButtonLabels button_labels(const std::optional<json::Value>& buttons) {
    if (buttons && buttons->object() != nullptr) {
        return json::read<ButtonLabels>(*buttons);
    }
    return buttons == json::Value{"OkCancel"} ? ButtonLabels{"Ok", "Cancel"} : ButtonLabels{"Ok"};
}

void add_dialog_commands(commands::Table& table, GtkWindow* window) {
    const auto open = [window](const FileDialogOptions& options) {
        return on_main_thread([&] { return choose_file_to_open(window, options); });
    };
    const auto save = [window](const FileDialogOptions& options) {
        return on_main_thread([&] { return choose_file_to_save(window, options); });
    };
    const auto message = [window](const std::string& text, const std::optional<std::string>& title,
                                  const std::optional<std::string>& kind, const std::optional<json::Value>& buttons) {
        const Message shown{text, title.value_or(platform::product_name), kind.value_or(""), button_labels(buttons)};
        return on_main_thread([&] { return show_message(window, shown); });
    };

    table.add("plugin:dialog|open", {"options"}, plain(open));
    table.add("plugin:dialog|save", {"options"}, plain(save));
    table.add("plugin:dialog|message", {"message", "title", "kind", "buttons"}, plain(message));
}

/// False when no mail program is set up to take the message; the page then offers to copy it.
bool compose_mail(GtkWindow* window, const std::string& link) {
    // Only a new message: any other address would have the desktop open whatever program it names.
    require(link.starts_with("mailto:"), "That isn't an e-mail message.");
    return on_main_thread([&] {
        if (const Owned<GAppInfo> program{g_app_info_get_default_for_uri_scheme("mailto")}; !program) {
            return false;
        }
        GError* error = nullptr;
        if (gtk_show_uri_on_window(window, link.c_str(), GDK_CURRENT_TIME, &error) == FALSE) {
            const std::string reason = error->message;
            g_error_free(error);
            refuse("Your mail program couldn't be opened: {}", reason);
        }
        return true;
    });
}

void add_updater_commands(commands::Table& table, Updater& updater, WebKitWebView* view) {
    const auto download = [&updater, view](ResourceId update, const std::string& channel) {
        return updater.download(update, open_channel(view, channel));
    };
    const auto download_and_install = [&updater, download](ResourceId update, const std::string& channel) {
        updater.install(download(update, channel));
    };

    table.add("plugin:updater|check", {}, plain([&updater] { return updater.check(); }));
    table.add("plugin:updater|download", {"rid", "onEvent"}, plain(download));
    table.add("plugin:updater|install", {"bytesRid"}, plain([&updater](ResourceId bytes) { updater.install(bytes); }));
    table.add("plugin:updater|download_and_install", {"rid", "onEvent"}, plain(download_and_install));
    table.add("plugin:resources|close", {"rid"}, plain([&updater](ResourceId resource) { updater.close(resource); }));
}

/// How soon a second press counts as part of the first, as the desktop has it: the page waits as long before it lets a
/// press act on what a press before it has just shown.
int double_click_time() {
    return on_main_thread([] {
        gint milliseconds = 0;
        g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &milliseconds, nullptr);
        return milliseconds;
    });
}

} // namespace

commands::Table shell_commands(const ShellServices& shell) {
    commands::Table table;
    table.add("plugin:app|name", {}, plain([] { return std::string{platform::product_name}; }));
    table.add("plugin:app|identifier", {}, plain([] { return std::string{platform::identifier}; }));
    table.add("plugin:app|version", {}, plain([version = shell.version] { return version; }));
    table.add("plugin:app|double_click_time", {}, plain(double_click_time));
    table.add("plugin:process|restart", {}, plain([restart = shell.restart] { post_to_main_thread(restart); }));
    add_dialog_commands(table, shell.window);
    table.add("plugin:mail|compose", {"link"},
              plain([window = shell.window](const std::string& link) { return compose_mail(window, link); }));
    add_updater_commands(table, shell.updater, shell.view);
    return table;
}

} // namespace quorin::shell
