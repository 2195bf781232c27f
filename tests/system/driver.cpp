/*
 * Starts quorin-drive as a child process and talks to it over a socket pair, one line of JSON for
 * a request and one for its reply. An ordinary call sends its line and blocks until the newline of
 * the answer. For a kill at an exact point the child is traced with ptrace, let run from one
 * system call stop to the next, and killed once enough file changes have been counted. After that
 * the object has no process, so going on takes a new Driver.
 */
#include "system/driver.h"

#include "platform/descriptor.h"

#include <poll.h>
#include <spawn.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <csignal>

namespace quorin::test {
namespace {

using platform::check;

/// A long run of writes is much the same throughout, so only every so many of them count.
constexpr int writes_per_change = 12;

bool is_write(long call) {
    return call == SYS_write || call == SYS_pwrite64;
}

// Some architectures, such as arm64, have no plain rename and unlink calls, only the forms ending
// in "at".
bool changes_a_file(long call) {
    constexpr std::array others{
        SYS_fsync,  SYS_fdatasync, SYS_ftruncate, SYS_renameat, SYS_renameat2, SYS_unlinkat,
#ifdef SYS_rename
        SYS_rename, SYS_unlink,
#endif
    };
    return is_write(call) || std::ranges::count(others, call) > 0;
}

void wait_for_stop(pid_t process) {
    int status = 0;
    check(waitpid(process, &status, 0));
    // PTRACE_O_TRACESYSGOOD marks system call stops as SIGTRAP | 0x80, so the mask turns 0x85 into
    // 5 and takes them as well as the plain SIGTRAP of an interrupt.
    require(WIFSTOPPED(status) && (WSTOPSIG(status) & 0x7f) == SIGTRAP, "quorin-drive crashed ({:#x}).", status);
}

/// Lets it run into or out of a system call. Returns the call's number on the way in.
std::optional<long> step(pid_t process) {
    check(ptrace(PTRACE_SYSCALL, process, nullptr, nullptr));
    wait_for_stop(process);
    __ptrace_syscall_info stop{};
    check(ptrace(PTRACE_GET_SYSCALL_INFO, process, sizeof stop, &stop));
    return stop.op == PTRACE_SYSCALL_INFO_ENTRY ? std::optional{static_cast<long>(stop.entry.nr)} : std::nullopt;
}

} // namespace

Driver::Driver(const Path& home) {
    std::array<int, 2> ends{};
    // Both ends close on exec, so the child keeps only the copies that dup2 makes, which don't
    // carry the flag.
    check(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()));
    socket_ = ends[0];
    const platform::Descriptor far_end{ends[1]};

    std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("quorin-drive");
    std::string option = "--memory-secrets";
    std::string variable = "HOME=" + home.native();
    const std::array<char*, 3> arguments{program.data(), option.data(), nullptr};
    const std::array<char*, 2> environment{variable.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, far_end.get(), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, far_end.get(), STDOUT_FILENO);
    const int error = posix_spawn(&process_, program.c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw AppError::io(error);
    }
}

Driver::~Driver() {
    kill();
    close(socket_);
}

json::Value Driver::call(const std::string& request) {
    const auto answer = reply(request);
    require(answer.find("ok") != nullptr, "{} was answered by {}", request, json::to_pretty_text(answer));
    return answer["ok"];
}

json::Value Driver::reply(const std::string& request) {
    send(request);
    std::string line;
    for (std::array<char, 4096> block{}; !line.ends_with('\n');) {
        const auto size = check(read(socket_, block.data(), block.size()));
        require(size > 0, "quorin-drive ended without answering {}", request);
        line.append(block.data(), size);
    }
    return json::parse(line);
}

bool Driver::kill_during(const std::string& request, std::int64_t nth_change) {
    // Seizing doesn't stop the child, so the interrupt must. The request is sent while it stands
    // still, and none of its calls escape the count.
    check(ptrace(PTRACE_SEIZE, process_, nullptr, long{PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL}));
    check(ptrace(PTRACE_INTERRUPT, process_, nullptr, nullptr));
    wait_for_stop(process_);
    send(request);
    for (int writes_in_a_row = 0; nth_change > 0 && !has_answered();) {
        if (const auto call = step(process_); call && changes_a_file(*call)) {
            writes_in_a_row = is_write(*call) ? writes_in_a_row + 1 : 0;
            // In a run, writes 1, 2, 12, 24 and so on count: 30 writes and an fsync make 5
            // changes. The fsync also starts a new run.
            nth_change -= writes_in_a_row <= 2 || writes_in_a_row % writes_per_change == 0 ? 1 : 0;
        }
    }
    // Asked before the kill, because poll would report the hang-up that follows it too.
    const bool answered = has_answered();
    kill();
    return answered;
}

void Driver::send(const std::string& request) const {
    // A stopped program reads nothing, so a request that doesn't fit the socket would wait for ever.
    const auto line = request + '\n';
    require(check(::send(socket_, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT)) == std::ssize(line),
            "The request is too long.");
}

bool Driver::has_answered() const {
    pollfd reply{.fd = socket_, .events = POLLIN};
    return check(poll(&reply, 1, 0)) > 0;
}

void Driver::kill() {
    if (process_ != 0) {
        ::kill(process_, SIGKILL);
        // Clearing the number keeps the destructor from signalling a process already reaped.
        // Waiting means the program is gone before another opens the same home.
        waitpid(std::exchange(process_, 0), nullptr, 0);
    }
}

} // namespace quorin::test
