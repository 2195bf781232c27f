// What every test includes: GoogleTest, taught to show our types.
#pragma once

#include "base/json_codec.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

namespace quorin {

inline void PrintTo(Cents amount, std::ostream* out) {
    *out << money::format_cents(amount);
}
inline void PrintTo(Date date, std::ostream* out) {
    *out << date.iso();
}
namespace json {
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << json::to_text(value);
}
} // namespace json

namespace test {

/// The refusal of an amount beyond the one bound that the books keep, as it names its field.
inline std::string beyond_bound(std::string_view label) {
    return fmt::format("Keep the {} between -$999,999,999.99 and $999,999,999.99.", label);
}
/// The largest amount, and count of hundredths, that the books take.
inline constexpr std::int64_t largest_count = 99'999'999'999;

using testing::AnyOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;
using testing::StartsWith;

inline json::Value operator""_json(const char* text, std::size_t size) {
    return json::parse({text, size});
}

/// The text of the `AppError` that the work throws.
template <class Work>
std::string error_of(Work work) {
    try {
        work();
    } catch (const AppError& error) {
        return error.text();
    }
    return "No error";
}

} // namespace test
} // namespace quorin
