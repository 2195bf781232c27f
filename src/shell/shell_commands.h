// The commands that the shell itself answers.
#pragma once

#include "commands/table.h"
#include "shell/updater/updater.h"

#include <webkit2/webkit2.h>

namespace quorin::shell {

struct ShellServices {
    GtkWindow* window;
    WebKitWebView* view;
    std::string_view version;
    Updater& updater;
    std::function<void()> restart; ///< Runs on the main thread.
};

commands::Table shell_commands(const ShellServices& shell);

} // namespace quorin::shell
