// What a company file or a backup holds, in a form that can be compared.
#pragma once

#include "platform/files.h"

#include <map>

namespace quorin::test {

/// A digest of each table.
using Contents = std::map<std::string, std::size_t>;

/// Leaves out the times of day and the list of backups, which differ between books that were kept alike. Throws when
/// the file is damaged.
Contents contents_of(const Path& file);

} // namespace quorin::test
