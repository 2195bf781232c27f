// Opens a company file and brings its schema up to date.
#pragma once

#include "db/connection.h"

#include <span>

namespace quorin::db {

/// The texts of migrations/, in order: a file at `user_version` N has had the first N. Other copies of the program
/// read this format, so a released migration never changes.
std::span<const char* const> migrations();

/// Creates the file when it is missing. Each migration commits by itself, so an interrupted series carries on at
/// the next open.
Connection open_company_file(const Path& path);

/// An empty company as the first `version` migrations leave it, in memory: what books from elsewhere must match.
Connection migrated_in_memory(std::size_t version);

} // namespace quorin::db
