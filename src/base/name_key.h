// When two names are one: the rule that keeps customers, vendors and what an import brings in from being two of one.
#pragma once

#include <string>
#include <string_view>

namespace quorin::text {

/// Equal for every spelling of one name: composed or decomposed accents, letter case in any script, compatibility
/// forms such as full-width letters, and white space at the ends or doubled. "Café", "CAFÉ" and "Cafe\u0301" give
/// one key. A key is for comparing, never for showing.
std::string name_key(std::string_view name);

} // namespace quorin::text
