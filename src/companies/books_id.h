// What tells these books from any others, even from an earlier file of the same name. Books are given it when they
// are made, older books by a migration, and a backup of them keeps it, so it is theirs for life.
#pragma once

#include "db/connection.h"

namespace quorin::companies {

/// Nothing only for books that aren't whole yet.
std::optional<std::string> find_books_id(db::Connection& books);

/// Gives the books their id if they have none yet. It never changes afterwards.
std::string books_id(db::Connection& books);

} // namespace quorin::companies
