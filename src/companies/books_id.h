// What tells these books from any others, even from an earlier file of the same name.
#pragma once

#include "db/connection.h"

namespace quorin::companies {

/// Nothing until it has first been needed.
std::optional<std::string> find_books_id(db::Connection& books);

/// Gives the books their id if they have none yet. It never changes afterwards.
std::string books_id(db::Connection& books);

} // namespace quorin::companies
