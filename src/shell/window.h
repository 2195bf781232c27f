// The program's one window.
#pragma once

#include "commands/app_state.h"
#include "shell/release.h"

#include <memory>

namespace quorin::shell {

/// Switches for tests of the real window.
struct WindowOptions {
    bool automated = false;
    /// Under automation, a folder for the PDFs of window.print(), which then asks nothing.
    std::optional<Path> print_to;
};

/// Connects to the desktop. Nothing else here works before it.
void start_toolkit();

/// For what the user must be told when there is no window to say it in.
void tell_user(const std::string& text);

class Window {
public:
    /// `program` is the file that an update replaces.
    Window(commands::AppState& state, const Release& release, const Path& program, const WindowOptions& options);
    ~Window();

    enum class Ending { quit, restart };

    /// Shows the window, and returns when it has been closed.
    Ending run();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace quorin::shell
