// Builds a ZIP archive for a test to feed to a reader.
#pragma once

#include <string>
#include <vector>

namespace quorin::test {

/// Each member is its name and its contents.
std::string zip_bytes(const std::vector<std::pair<std::string, std::string>>& members);

} // namespace quorin::test
