// A made-up business whose bookkeeper does a bit of everything, not always correctly.
#pragma once

#include "support/app.h"
#include "support/dice.h"

namespace quorin::test {

class Business {
public:
    static constexpr int year = 2026;

    /// Gives the open company its customers, vendors and staff.
    Business(App& app, std::uint64_t seed);

    /// A request that suits the books as they stand on that day. Some ask for what the books must refuse, and some
    /// have a slip of the finger in them.
    std::string next_request(Date today);

    /// The commands that it uses.
    static std::vector<std::string> commands();

private:
    App& app_;
    Dice dice_;
};

} // namespace quorin::test
