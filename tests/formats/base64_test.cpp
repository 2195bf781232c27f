/*
 * Checks that base64 text is written with its padding and that decoding accepts this one form and
 * nothing looser.
 */
#include "formats/base64.h"
#include "support/checks.h"

namespace quorin::test {
namespace {

TEST(Base64, WritesAndReadsTheStandardForm) {
    for (const auto& [bytes, text] : std::vector<std::pair<std::string, std::string>>{
             {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}, {{"\xFB\xFF\0\x80", 4}, "+/8AgA=="}}) {
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
}

TEST(Base64, ReadsNoOtherForm) {
    // "Zh==" is refused because h leaves a bit set among those that the padding discards; "Zg=="
    // is the only spelling of "f".
    for (const auto* text :
         {"Zg", "Zg=", "Zh==", "Zm9=", "Z===", "====", "Zg==Zg==", "Zm9\nYmFy", "-_8A", "Zm\xC3\xA9"}) {
        EXPECT_EQ(base64::decode(text), std::nullopt) << text;
    }
}

} // namespace
} // namespace quorin::test
