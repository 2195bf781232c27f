// How an import words its notes and its refusals.
#pragma once

#include "base/money.h"

namespace quorin::quickbooks {

/// Runs the work for one row of an import, and puts "Vendor Acme: " or the like before its failure.
template <class Work, class... Values>
decltype(auto) concerning(Work&& work, fmt::format_string<Values...> subject, Values&&... values) {
    try {
        return work();
    } catch (const AppError& error) {
        refuse("{}: {}", fmt::format(subject, std::forward<Values>(values)...), error.text());
    }
}

} // namespace quorin::quickbooks
