#include "support/unprivileged_drive.h"

#include "platform/descriptor.h"
#include "support/app.h"

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <sstream>

namespace quorin::test {
namespace {

using platform::check;
using platform::Descriptor;

const passwd& nobody() {
    const auto* found = getpwnam("nobody");
    require(found != nullptr, "These tests need the user nobody.");
    return *found;
}

bool is_root() {
    return geteuid() == 0;
}

void write_text(const char* path, const std::string& text) {
    const int file = open(path, O_WRONLY | O_CLOEXEC);
    if (file >= 0) {
        [[maybe_unused]] const auto written = write(file, text.data(), text.size());
        close(file);
    }
}

/// In the child, before it starts the driver: a namespace of mounts of its own, so that nothing leaks out to the
/// rest of the machine. Without root, a user namespace in which the user keeps its own identity gives the right.
/// Nothing in it allocates, since the test may have other threads.
bool make_binds(const std::vector<std::pair<Path, Path>>& binds, const std::string& uid_map,
                const std::string& gid_map) {
    if (binds.empty()) {
        return true;
    }
    if (is_root()) {
        if (unshare(CLONE_NEWNS) < 0) {
            return false;
        }
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) < 0) {
            return false;
        }
        write_text("/proc/self/setgroups", "deny");
        write_text("/proc/self/uid_map", uid_map);
        write_text("/proc/self/gid_map", gid_map);
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) < 0) {
        return false;
    }
    for (const auto& [folder, mount_point] : binds) {
        if (mount(folder.c_str(), mount_point.c_str(), nullptr, MS_BIND, nullptr) < 0) {
            return false;
        }
    }
    return true;
}

/// What the files in the folder and those below it hold, as far as they can be read while another process changes them.
std::uintmax_t bytes_in(const Path& folder) {
    std::uintmax_t bytes = 0;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator entry{folder, error}, end; !error && entry != end;
         entry.increment(error)) {
        std::error_code gone;
        const auto size = std::filesystem::file_size(entry->path(), gone);
        if (!gone) {
            bytes += size;
        }
    }
    return bytes;
}

} // namespace

std::string create_company_request(std::string_view name) {
    return request_text("create_company",
                        {{"name", name}, {"fiscalYearStartMonth", 1}, {"modules", std::vector<std::string>{}}});
}

std::string error_in(const std::string& reply) {
    const auto document = json::parse(reply);
    return document["error"].string() != nullptr ? *document["error"].string() : "No failure, but " + reply;
}

UnprivilegedDrive::UnprivilegedDrive() {
    hand_over(home());
}

void UnprivilegedDrive::hand_over(const Path& path) {
    if (is_root()) {
        check(chown(path.c_str(), nobody().pw_uid, nobody().pw_gid));
    }
}

Path UnprivilegedDrive::companies_folder() const {
    return home() / ".local/share/ca.quorin.accounting/companies";
}

UnprivilegedDrive::Run UnprivilegedDrive::run(const std::vector<std::string>& requests,
                                              std::optional<std::int64_t> file_size_limit) const {
    std::string lines;
    for (const auto& request : requests) {
        lines += request + '\n';
    }
    const auto output = exchange_ / "replies";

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

    // The requests go through a pipe that stays open until every reply is in, so that the driver's peak can be read
    // while it still runs: the peak that the kernel reports once it has ended counts the memory of this process too,
    // which the child shared until it started the driver.
    std::array<int, 2> pipe_ends{};
    check(pipe2(pipe_ends.data(), O_CLOEXEC));
    const Descriptor requests_out{pipe_ends[0]};
    int requests_in = pipe_ends[1];
    const Descriptor replies_file{open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
    const auto uid_map = fmt::format("{0} {0} 1", getuid());
    const auto gid_map = fmt::format("{0} {0} 1", getgid());
    const pid_t process = check(fork());
    if (process == 0) {
        dup2(requests_out.get(), STDIN_FILENO);
        dup2(replies_file.get(), STDOUT_FILENO);
        if (file_size_limit) {
            const rlimit limit{static_cast<rlim_t>(*file_size_limit), static_cast<rlim_t>(*file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (!make_binds(binds_, uid_map, gid_map)) {
            _exit(126);
        }
        execve(arguments.front(), arguments.data(), environment.data());
        _exit(127);
    }
    const auto replied = [&] {
        return static_cast<std::size_t>(std::ranges::count(platform::read_file(output), '\n'));
    };
    const auto ended = [&] {
        siginfo_t info{};
        return waitid(P_PID, process, &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == process;
    };
    for (std::size_t sent = 0; sent < lines.size();) {
        const auto written = write(requests_in, lines.data() + sent, lines.size() - sent);
        if (written <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(written);
    }
    std::optional<std::int64_t> peak;
    std::uintmax_t companies_peak = 0;
    const auto companies = companies_folder();
    while (replied() < requests.size() && !ended()) {
        companies_peak = std::max(companies_peak, bytes_in(companies));
        usleep(1000);
    }
    if (!ended()) {
        std::istringstream status{platform::read_file(fmt::format("/proc/{}/status", process))};
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) {
                peak = std::stoll(line.substr(6));
            }
        }
    }
    close(requests_in);
    int status = 0;
    rusage usage{};
    check(wait4(process, &status, 0, &usage));
    require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "quorin-drive ended with status {:#x}.", status);

    Run found{{}, peak.value_or(usage.ru_maxrss), companies_peak};
    std::istringstream replies{platform::read_file(output)};
    for (std::string line; std::getline(replies, line);) {
        found.replies.push_back(line);
    }
    return found;
}

} // namespace quorin::test
