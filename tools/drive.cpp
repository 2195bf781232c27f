// quorin-drive: the real dispatcher without a window. It answers each line of its input with one line, in order.
//
//   --memory-secrets     keeps keys in memory rather than in the desktop's keyring
//   --stand-in=ADDRESS   sends every request for an outside service to this server instead

#include "backups/incoming_books.h"
#include "commands/dispatch.h"
#include "platform/instance_lock.h"

#include <iostream>

namespace {

quorin::platform::Services read_options(const std::vector<std::string_view>& arguments) {
    constexpr std::string_view stand_in = "--stand-in=";
    quorin::platform::Services services;
    for (const auto argument : arguments) {
        if (argument == "--memory-secrets") {
            services.secrets = quorin::platform::memory_secret_store();
        } else {
            quorin::require(argument.starts_with(stand_in), "Unknown option: {}", argument);
            services.stand_in = argument.substr(stand_in.size());
        }
    }
    return services;
}

} // namespace

int main(int argc, char** argv) try {
    std::ios::sync_with_stdio(false);
    quorin::platform::fail_writes_past_size_limit();
    quorin::commands::AppState state{quorin::platform::user_folders(), read_options({argv + 1, argv + argc})};
    // As the program does: a second copy on the same folders would clear away the other's restore on its way in, and
    // each would set aside and replace company files under the other.
    const quorin::platform::InstanceLock instance{state.folders.app};
    const bool alone = instance.acquire();
    if (alone) {
        quorin::backups::remove_unfinished_books(state.folders);
    }
    const auto refuse_all = [](const quorin::commands::Request&) -> std::string {
        quorin::refuse("{}", quorin::platform::already_running);
    };
    for (std::string request; std::getline(std::cin, request);) {
        std::cout << (alone ? quorin::commands::dispatch(state, request)
                            : quorin::commands::answer(request, refuse_all))
                  << '\n'
                  << std::flush;
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
