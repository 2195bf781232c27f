// The program's one window.
#pragma once

#include "commands/app_state.h"

#include <memory>

namespace quorin::shell {

/// Switches for tests of the real window.
struct WindowOptions {
    bool automated = false;
    std::optional<Path> print_to;
};

/// Connects to the desktop. Nothing else here works before it.
void start_toolkit();

/// For what the user must be told when there is no window to say it in.
void tell_user(const std::string& text);

class Window {
public:
    Window(commands::AppState& state, const WindowOptions& options);
    ~Window();

    /// Shows the window, and returns when it has been closed.
    void run();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace quorin::shell
