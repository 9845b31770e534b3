/*
 * Runs valid and malformed byte sequences through validation, decoding and length counting, which
 * must agree with one another. A second test reads single positions in a mixed text.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

using engine::Utf8;

namespace {

// Valid describes the bytes as a whole, while Decoded is filled in even for bad input, with U+FFFD
// in place of each bad byte.
struct Case {
    const char* Name;
    std::string_view Bytes;
    bool Valid;
    std::u32string Decoded;
};

// Strictness and the one-replacement-per-bad-byte rule, side by side: what
// the store refuses is exactly what the font shows as U+FFFD.
const Case Cases[] = {
    {"empty", "", true, U""},
    {"ascii", "abc", true, U"abc"},
    {"two bytes", "\xc3\xa9", true, U"\u00e9"},
    {"three bytes", "\xe2\x82\xac", true, U"\u20ac"},
    {"four bytes", "\xf0\x9f\x98\x80", true, U"\U0001F600"},
    {"last code point", "\xf4\x8f\xbf\xbf", true, U"\U0010FFFF"},
    {"truncated at the end", "a\xc3", false, U"a\ufffd"},
    {"stray continuation bytes", "\x80\x80z", false, U"\ufffd\ufffdz"},
    {"bad continuation", "\xc3(", false, U"\ufffd("},
    {"bytes that start nothing",
     "a\xff\xfe"
     "b",
     false, U"a\ufffd\ufffdb"},
    {"overlong nul", "\xc0\x80", false, U"\ufffd\ufffd"},
    {"overlong three bytes", "\xe0\x80\xaf", false, U"\ufffd\ufffd\ufffd"},
    {"surrogate", "\xed\xa0\x80", false, U"\ufffd\ufffd\ufffd"},
    {"past U+10FFFF", "\xf4\x90\x80\x80", false, U"\ufffd\ufffd\ufffd\ufffd"},
};

} // namespace

// A rejected sequence is not replaced as a unit: the three bytes \xed\xa0\x80, which would encode
// a surrogate, give three replacements.
TEST(Utf8, StrictDecodingReplacesEachBadByte) {
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Utf8::IsValid(c.Bytes), c.Valid);
        EXPECT_EQ(Utf8::Decode(c.Bytes), c.Decoded);
        // Length counts decoded code points, replacements included, not bytes: "a\xc3" has length
        // 2 and the three bytes of \xe2\x82\xac have length 1.
        EXPECT_EQ(Utf8::Length(c.Bytes), c.Decoded.size());
    }
}

TEST(Utf8, DecodeAtReportsTheSequenceLength) {
    // By byte offset, the letter is at 0, the euro sign fills 1 to 3 and the bad byte is at 4.
    const std::string_view text = "a\xe2\x82\xac\xff";
    EXPECT_EQ(Utf8::DecodeAt(text, 0).Length, 1u);
    const Utf8::CodePoint euro = Utf8::DecodeAt(text, 1);
    EXPECT_TRUE(euro.Valid);
    EXPECT_EQ(euro.Value, U'\u20ac');
    EXPECT_EQ(euro.Length, 3u);
    const Utf8::CodePoint bad = Utf8::DecodeAt(text, 4);
    EXPECT_FALSE(bad.Valid);
    EXPECT_EQ(bad.Value, Utf8::Replacement);
    // A bad byte still reports length 1, so a loop that advances by Length always moves on.
    EXPECT_EQ(bad.Length, 1u);
}
