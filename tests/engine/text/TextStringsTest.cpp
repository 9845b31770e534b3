/*
 * Pins down how text is split at a separator and how it is lowered, including empty input to both.
 */
#include "engine/text/Text.h"

#include <gtest/gtest.h>

using engine::Text;

// Each separator adds one piece, so n separators give n + 1: ",a," has two and yields "", "a", "".
// Empty text still yields one empty piece, not none.
TEST(TextSplit, KeepsEveryPieceIncludingEmptyOnes) {
    using Pieces = std::vector<std::string_view>;
    struct Row {
        const char* Name;
        std::string_view Text;
        Pieces Expected;
    } rows[] = {
        {"empty text", "", {""}},
        {"no separator", "abc", {"abc"}},
        {"two pieces", "a,b", {"a", "b"}},
        {"empty middle", "a,,b", {"a", "", "b"}},
        {"leading and trailing", ",a,", {"", "a", ""}},
        {"separator only", ",", {"", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Text::Split(row.Text, ','), row.Expected);
    }
}

// The accented capital \xc3\x89 stays as it is, while the T between two of them becomes t.
TEST(TextLower, LowersAsciiOnlyWhateverTheLocale) {
    EXPECT_EQ(Text::Lower("No Ads FOUND 42"), "no ads found 42");
    // UTF-8 bytes pass through untouched, so text stays valid.
    EXPECT_EQ(Text::Lower("\xc3\x89T\xc3\x89"), "\xc3\x89t\xc3\x89");
    EXPECT_EQ(Text::Lower(""), "");
}
