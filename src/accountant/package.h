// The package that a client sends: one ZIP file of the books, marked as an accountant's copy, with two years of
// reports.
#pragma once

#include "db/connection.h"

namespace quorin::accountant {

/// Ends the name of the member that holds the books.
inline constexpr std::string_view copy_extension = ".quorincopy";

/// The client's own books are left as they are.
void make_package(db::Connection& books, const Path& path, Date today);

} // namespace quorin::accountant
