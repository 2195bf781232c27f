// quorin-drive: the real dispatcher without a window. It answers each line of its input with one line, in order.

#include "commands/dispatch.h"

#include <iostream>

int main() try {
    std::ios::sync_with_stdio(false);
    quorin::commands::AppState state{quorin::platform::user_folders()};
    for (std::string request; std::getline(std::cin, request);) {
        std::cout << quorin::commands::dispatch(state, request) << '\n' << std::flush;
    }
    return 0;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
