/*
 * Finds the payment links that became due during one holding of the books. A `DueLinksWatch` lists
 * the due links when it is built and again when it is destroyed, and adds the difference to a
 * `DueLinks`, whose mutex guards every access to the list.
 */
#include "commands/due_links.h"

#include "sales/stripe/links.h"

#include <algorithm>

namespace quorin::commands {

void DueLinks::add(const std::string& file, const std::vector<std::string>& link_ids) {
    const std::lock_guard lock{mutex_};
    for (const auto& id : link_ids) {
        links_.emplace_back(file, id);
    }
}

std::vector<std::pair<std::string, std::string>> DueLinks::take() {
    const std::lock_guard lock{mutex_};
    // Leaves an empty list behind, so a later call doesn't hand out the same notes again.
    return std::exchange(links_, {});
}

void DueLinks::forget(const std::string& file, const std::string& link_id) {
    const std::lock_guard lock{mutex_};
    std::erase(links_, std::pair{file, link_id});
}

namespace {

std::optional<std::vector<std::string>> due_link_ids(db::Connection& books) {
    try {
        return sales::stripe::due_link_ids(books);
    } catch (const AppError&) {
        // Books that can't be read now can't have been changed either.
        return std::nullopt;
    }
}

} // namespace

DueLinksWatch::DueLinksWatch(const std::string& file, db::Connection& books, DueLinks& due)
    : file_(file), books_(books), due_(due), rows_written_(books.rows_written()), before_(due_link_ids(books)) {}

DueLinksWatch::~DueLinksWatch() {
    if (!before_ || books_.rows_written() == rows_written_) {
        return;
    }
    auto after = due_link_ids(books_);
    if (!after) {
        return;
    }
    // With A and B due before, and B and C due after, only C is noted.
    std::erase_if(*after, [&](const std::string& id) { return std::ranges::find(*before_, id) != before_->end(); });
    due_.add(file_, *after);
}

} // namespace quorin::commands
