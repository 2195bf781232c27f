/*
 * Decides which shell commands the page may call. The table is expanded once into a set of full
 * names, and a name with the shell's prefix passes only if the set holds it; other names pass
 * straight through.
 */
#include "shell/access.h"

#include "base/error.h"
#include "base/text.h"

#include <set>

namespace quorin::shell {
namespace {

constexpr std::string_view prefix = "plugin:";

struct Grant {
    std::string_view module;
    std::string_view commands;
};

// Adjacent literals are joined as they stand, so each piece but the last needs its trailing space,
// or two commands would merge into one unknown name.
constexpr Grant grants[] = {
    {"app", "bundle_type double_click_time identifier name register_listener remove_listener shell_version "
            "supports_multiple_windows "
            "version"},
    {"dialog", "message open save"},
    {"event", "emit emit_to listen unlisten"},
    {"image", "from_bytes from_path new rgba size"},
    {"mail", "compose"},
    {"menu", "append create_default get insert is_checked is_enabled items new popup prepend remove remove_at "
             "set_accelerator set_as_app_menu set_as_help_menu_for_nsapp set_as_window_menu "
             "set_as_windows_menu_for_nsapp set_checked set_enabled set_icon set_text text"},
    {"path", "basename dirname extname is_absolute join normalize resolve resolve_directory"},
    {"process", "restart"},
    {"resources", "close"},
    {"tray", "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_with_as_template set_menu "
             "set_show_menu_on_left_click set_temp_dir_path set_title set_tooltip set_visible"},
    {"updater", "check download download_and_install install"},
    {"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
    {"window",
     "activity_name available_monitors current_monitor cursor_position get_all_windows inner_position "
     "inner_size internal_toggle_maximize is_always_on_top is_closable is_decorated is_enabled is_focused "
     "is_fullscreen is_maximizable is_maximized is_minimizable is_minimized is_resizable is_visible "
     "monitor_from_point outer_position outer_size primary_monitor scale_factor scene_identifier theme title"},
};

std::set<std::string, std::less<>> granted_keys() {
    std::set<std::string, std::less<>> keys;
    for (const auto& grant : grants) {
        for (const auto& command : text::words(grant.commands)) {
            // Module "process" with "restart" gives "plugin:process|restart".
            keys.insert(fmt::format("{}{}|{}", prefix, grant.module, command));
        }
    }
    return keys;
}

} // namespace

bool is_shell_command(std::string_view name) {
    // The colon is part of the prefix, so "plugins" is not a shell command.
    return name.starts_with(prefix);
}

void check_access(std::string_view name) {
    // Built on the first call and only read afterwards. The match is exact, so a command missing
    // from the table is refused by default.
    static const auto granted = granted_keys();
    require(!is_shell_command(name) || granted.contains(name), "Command {} not allowed by ACL", name);
}

} // namespace quorin::shell
