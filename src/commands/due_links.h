// Payment links that the books no longer want: whatever a command changed, a link that now asks for more than its
// invoice owes, or that a new link replaced, is turned off at Stripe before the command answers. Every holding of the
// open books notes what it made due, and the command turns that off once it has let go of the lock.
#pragma once

#include "db/connection.h"

#include <mutex>

namespace quorin::commands {

class AppState;

/// Links noted as due, with the company file they are in, until a command takes them.
class DueLinks {
public:
    void add(const std::string& file, const std::vector<std::string>& link_ids);
    std::vector<std::pair<std::string, std::string>> take();
    /// One that the command has just tried in its own way.
    void forget(const std::string& file, const std::string& link_id);

private:
    std::mutex mutex_;
    std::vector<std::pair<std::string, std::string>> links_;
};

/// Over one holding of the books: notes the links that were not due before it and are after it. Links that were due
/// already, such as one that Stripe couldn't turn off, are left to the check for payments, which tries them again.
class DueLinksWatch {
public:
    DueLinksWatch(const std::string& file, db::Connection& books, DueLinks& due);
    ~DueLinksWatch();
    DueLinksWatch(const DueLinksWatch&) = delete;
    DueLinksWatch& operator=(const DueLinksWatch&) = delete;

private:
    const std::string& file_;
    db::Connection& books_;
    DueLinks& due_;
    std::int64_t rows_written_;
    std::optional<std::vector<std::string>> before_; ///< Nothing when the books couldn't be read.
};

/// Turns off the links that the command made due, records what they took, and returns what the user should read. It
/// never fails: a link it couldn't turn off stays due, and the check for payments tries it again and says why.
std::vector<std::string> turn_off_due_links(AppState& state);

} // namespace quorin::commands
