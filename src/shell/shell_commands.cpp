#include "shell/shell_commands.h"

#include "platform/identity.h"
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

} // namespace

commands::Table shell_commands(GtkWindow* window) {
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

    commands::Table table;
    table.add("plugin:app|version", {}, plain(platform::version));
    table.add("plugin:dialog|open", {"options"}, plain(open));
    table.add("plugin:dialog|save", {"options"}, plain(save));
    table.add("plugin:dialog|message", {"message", "title", "kind", "buttons"}, plain(message));
    return table;
}

} // namespace quorin::shell
