// A running quorin-drive that can be killed at an exact point of its work.
#pragma once

#include "base/json.h"
#include "platform/files.h"

#include <sys/types.h>

namespace quorin::test {

class Driver {
public:
    explicit Driver(const Path& home);
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    /// Kills it: it never gets to close its books.
    ~Driver();

    /// The result. A refusal is thrown.
    json::Value call(const std::string& request);
    /// The whole reply, a refusal too.
    json::Value reply(const std::string& request);

    /// Sends the request and kills the program just before its nth change to a file, or as soon as it has answered.
    /// Says whether it answered. Following its system calls makes the moment the same on every run, as a clock
    /// wouldn't.
    bool kill_during(const std::string& request, std::int64_t nth_change);

private:
    void send(const std::string& request) const;
    bool has_answered() const;
    void kill();

    pid_t process_ = 0;
    int socket_ = -1; ///< Its standard input and output.
};

} // namespace quorin::test
