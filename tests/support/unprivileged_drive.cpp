#include "support/unprivileged_drive.h"

#include "platform/descriptor.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <sstream>

namespace quorin::test {
namespace {

using platform::check;

const passwd& nobody() {
    const auto* found = getpwnam("nobody");
    require(found != nullptr, "These tests need the user nobody.");
    return *found;
}

bool is_root() {
    return geteuid() == 0;
}

} // namespace

UnprivilegedDrive::UnprivilegedDrive() {
    if (is_root()) {
        check(chown(home().c_str(), nobody().pw_uid, nobody().pw_gid));
    }
}

std::vector<std::string> UnprivilegedDrive::replies(const std::vector<std::string>& requests) const {
    std::string lines;
    for (const auto& request : requests) {
        lines += request + '\n';
    }
    const auto input = exchange_ / "requests";
    const auto output = exchange_ / "replies";
    platform::replace_file(input, lines);

    std::string drive = std::filesystem::read_symlink("/proc/self/exe").replace_filename("quorin-drive");
    std::string setpriv = "/usr/bin/setpriv";
    std::string user = fmt::format("--reuid={}", nobody().pw_uid);
    std::string group = fmt::format("--regid={}", nobody().pw_gid);
    std::string no_groups = "--clear-groups";
    std::string option = "--memory-secrets";
    std::string variable = "HOME=" + home().native();
    std::vector<char*> arguments;
    if (is_root()) {
        arguments = {setpriv.data(), user.data(), group.data(), no_groups.data()};
    }
    arguments.insert(arguments.end(), {drive.data(), option.data(), nullptr});
    const std::array<char*, 2> environment{variable.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t process = 0;
    const int error = posix_spawn(&process, arguments.front(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw AppError::io(error);
    }
    int status = 0;
    check(waitpid(process, &status, 0));
    require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "quorin-drive ended with status {:#x}.", status);

    std::vector<std::string> found;
    std::istringstream replies{platform::read_file(output)};
    for (std::string line; std::getline(replies, line);) {
        found.push_back(line);
    }
    return found;
}

} // namespace quorin::test
