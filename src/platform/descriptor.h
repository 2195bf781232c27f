// An open file descriptor that closes itself.
#pragma once

#include "base/error.h"

#include <unistd.h>

#include <cerrno>

namespace quorin::platform {

/// Passes on the result of a system call, or throws the error it left.
template <class Result>
Result check(Result result) {
    if (result < 0) {
        throw AppError::io(errno);
    }
    return result;
}

class Descriptor {
public:
    explicit Descriptor(int opened) : number_(check(opened)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() { close(number_); }

    int get() const { return number_; }

private:
    int number_;
};

} // namespace quorin::platform
