// The check of every date on its way into the books. The schema's own checks let 2026-02-30 through.
#pragma once

#include "base/date.h"
#include "base/error.h"

namespace quorin::db {

inline bool is_valid_date(std::string_view text) {
    return Date::parse(text).has_value();
}

inline Date require_date(std::string_view text, std::string_view refusal = "Enter a valid date (YYYY-MM-DD).") {
    return required(Date::parse(text), "{}", refusal);
}

} // namespace quorin::db
