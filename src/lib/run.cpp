#include "lib/run.h"

#include "backups/incoming_books.h"
#include "commands/app_state.h"
#include "platform/instance_lock.h"
#include "platform/memory.h"
#include "platform/program.h"
#include "shell/window.h"

#include <chrono>
#include <cstdlib>

namespace quorin {
namespace {

constexpr int failed_to_start = 101;

/// How long a closed window waits for a command that is still writing to the books.
constexpr std::chrono::seconds closing_patience{2};

shell::WindowOptions read_options(const std::vector<std::string_view>& arguments) {
    constexpr std::string_view print_to = "--print-to=";
    shell::WindowOptions options;
    for (const auto argument : arguments) {
        if (argument == "--automation") {
            options.automated = true;
        } else if (argument.starts_with(print_to)) {
            options.print_to = std::filesystem::absolute(argument.substr(print_to.size()));
        }
    }
    return options;
}

} // namespace

int run(const shell::Release& release, const std::vector<std::string_view>& arguments) try {
    platform::keep_freed_memory();
    platform::fail_writes_past_size_limit();
    shell::start_toolkit();
    commands::AppState state{platform::user_folders()};

    const platform::InstanceLock instance{state.folders.app};
    if (!instance.acquire()) {
        shell::tell_user(std::string{platform::already_running});
        return EXIT_FAILURE;
    }

    backups::remove_unfinished_books(state.folders);

    const auto program = platform::program_path();
    shell::Window window{state, release, program, read_options(arguments)};
    const auto ending = window.run();

    // A write in progress is given a moment to finish. One that runs on past it is cut off with the process, and
    // SQLite's log undoes it when the books are next opened. Workers waiting on a service or a dialog aren't waited
    // for.
    state.with_company_within(closing_patience, [](auto& company) { company.reset(); });
    if (ending == shell::Window::Ending::restart) {
        platform::restart_as(program, arguments);
    }
    std::quick_exit(EXIT_SUCCESS);
} catch (const std::exception& error) {
    fmt::print(stderr, "Building the application failed: {}\n", error.what());
    return failed_to_start;
}

} // namespace quorin
