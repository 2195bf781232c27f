#include "ledger/lock_date.h"

#include "base/text.h"
#include "companies/copy_mode.h"
#include "companies/summary.h"
#include "db/dates.h"

namespace quorin::ledger {

std::optional<Date> set_locked_through(db::Connection& books, const std::optional<std::string>& date) {
    const auto trimmed = text::trim_optional(date);
    const auto lock = trimmed ? std::optional{db::require_date(*trimmed)} : std::nullopt;
    books.execute("UPDATE company_info SET locked_through = ?1 WHERE id = 1", lock);
    return lock;
}

std::optional<Date> lock_covering(db::Connection& books, Date date) {
    // An accountant's copy keeps the client's lock date to show, not to refuse: the accountant's work for a period the
    // client has locked goes back to the client, whose own books take it only once they choose to move their lock date.
    if (companies::copy_state(books)) {
        return std::nullopt;
    }
    auto lock = companies::locked_through(books);
    return lock && date <= *lock ? lock : std::nullopt;
}

void check_lock_date(db::Connection& books, Date date) {
    if (const auto lock = lock_covering(books, date)) {
        refuse("The books are locked through {}, so nothing dated {} can be posted, changed or voided. "
               "To change that period, move the lock date in Settings.",
               *lock, date);
    }
}

} // namespace quorin::ledger
