/*
 * Checks that trimming and case follow Unicode, and that JSON survives being read and written
 * again.
 */
#include "base/text.h"
#include "support/checks.h"

namespace quorin::test {
namespace {

TEST(Text, FollowsUnicodeForSpaceAndCase) {
    EXPECT_EQ(text::trim("\u00a0\t Café  crème\u2003\n"), "Café  crème");
    EXPECT_EQ(text::trim_optional("\u3000"), std::nullopt);
    EXPECT_EQ(text::without_white_space("b3h\u00a01a1"), "b3h1a1");
    EXPECT_EQ(text::to_upper("straße é"), "STRASSE É");
    EXPECT_EQ(text::to_lower("ÉCOLE"), "école");
}

TEST(Json, KeepsTextsAndDigitsExactly) {
    // The repeated key, the order of the keys and digits beyond a double's precision must all come
    // back, so objects and numbers can't be normalized.
    const std::string document = R"({"a":"\"é\\\n\u0001","b":[0.1000000000000000055,-1,18446744073709551615],"a":{}})";
    EXPECT_EQ(json::to_text(json::parse(document)), document);
    EXPECT_EQ(json::to_text(std::string{"bad \xff byte"}), "\"bad \uFFFD byte\"");
}

} // namespace
} // namespace quorin::test
