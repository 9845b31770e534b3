/*
 * Checks how Text::Format fills a pattern: which argument an item picks, how it is padded, and how
 * the part after the colon reaches the number and date formats. A broken pattern does not throw;
 * it comes back unchanged with a marker added and a warning in the log, so those tests compare the
 * returned text and the captured records.
 */
#include "engine/log/Log.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace engine;

// Doubled braces are literal ones, so "{{{0}}}" reads as an escaped brace, the item, and another
// escaped brace, giving "{7}". Alignment is a minimum width: "[{0,6:F1}]" formats 3.14159 to "3.1"
// first and then adds three spaces. Width counts characters, so a two-byte letter in width 3 gets
// two spaces.
TEST(TextComposite, ItemsTakeIndexAlignmentAndFormat) {
    const std::string name = "Rook";
    const char* none = nullptr;
    struct Row {
        const char* Name;
        // Filled while the table is built, since the rows pass different argument types and counts
        // and could not share one call in the loop.
        std::string Actual;
        const char* Expected;
    } rows[] = {
        {"plain index", Text::Format("{0}", 42), "42"},
        {"reordered and reused", Text::Format("{1} {0} {1}", "a", "b"), "b a b"},
        {"positive alignment pads left", Text::Format("[{0,5}]", 42), "[   42]"},
        {"negative alignment pads right", Text::Format("[{0,-5}]", 42), "[42   ]"},
        {"alignment never truncates", Text::Format("[{0,2}]", 12345), "[12345]"},
        {"alignment and format", Text::Format("[{0,6:F1}]", 3.14159), "[   3.1]"},
        {"spaces around alignment", Text::Format("[{0 , -3 }]", 7), "[7  ]"},
        {"alignment counts characters, not bytes", Text::Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]"},
        {"escaped braces", Text::Format("{{{0}}}", 7), "{7}"},
        {"escapes alone", Text::Format("{{0}} }}"), "{0} }"},
        {"double default", Text::Format("{0}", 0.1), "0.1"},
        {"float default", Text::Format("{0}", 0.1f), "0.1"},
        {"custom item format", Text::Format("{0:0000}", -1), "-0001"},
        {"empty item format", Text::Format("{0:}", 2.5), "2.5"},
        {"bool", Text::Format("{0}/{1}", true, false), "True/False"},
        {"std::string", Text::Format("hi {0}", name), "hi Rook"},
        {"string_view", Text::Format("{0}", std::string_view("view")), "view"},
        {"null C string is empty", Text::Format("<{0}>", none), "<>"},
        {"char is text", Text::Format("{0}{1}", 'x', 'y'), "xy"},
        {"small integers are numbers", Text::Format("{0}", static_cast<signed char>(65)), "65"},
        {"string ignores a format", Text::Format("{0:F2}", "text"), "text"},
        {"date", Text::Format("at {0}", DateTime{2026, 12, 26, 8, 15, 0}), "at 12/26/2026 08:15:00"},
        {"date format", Text::Format("{0:yyyy-MM-dd}", DateTime{2026, 12, 26, 8, 15, 0}), "2026-12-26"},
        {"no items", Text::Format("nothing here"), "nothing here"},
        {"unused arguments are fine", Text::Format("{0}", 1, 2, 3), "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Actual, row.Expected);
    }
}

TEST(TextComposite, BadPatternReturnsThePatternMarked) {
    const char* patterns[] = {
        "unclosed {0",      "index {1} past the end", "no index {}",     "letter index {a}",
        "lone } brace",     "bad alignment {0,}",     "alignment {0,x}", "unclosed format {0:F2",
        "nested {0{1}}",    "negative index {-1}",    "huge {0,99999}",  "huge index {9999999}",
        "space first { 0}", "junk after index {0 x}",
    };
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        // The whole pattern comes back, not the part before the mistake, so a wrong text on screen
        // can be traced to its source.
        EXPECT_EQ(Text::Format(pattern, 5), std::string(pattern) + std::string(Text::BadPatternMarker));
    }
    // With no arguments even index 0 is past the end.
    EXPECT_EQ(Text::Format("{0}"), std::string("{0}") + std::string(Text::BadPatternMarker));
}

TEST(TextComposite, BadPatternWarnsOncePerPattern) {
    LogCapture capture;
    for (int i = 0; i < 3; ++i)
        Text::Format("score {2}", 1);
    Text::Format("lives {0", 1);
    const auto records = capture.Records();
    // Three uses of the first pattern leave one record, and the second pattern adds its own.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].Level, LogLevel::Warning);
    EXPECT_NE(records[0].Text.find("score {2}"), std::string::npos);
    // The warning names the index that had no argument, as well as the pattern.
    EXPECT_NE(records[0].Text.find("index 2"), std::string::npos);
    EXPECT_NE(records[1].Text.find("lives {0"), std::string::npos);
}

TEST(TextComposite, GoodPatternLogsNothing) {
    LogCapture capture;
    // Mixes alignment, a float format, hex and plain text, so a stray warning from one of these
    // paths would show.
    Text::Format("{0,4:F1} {1:X} {2}", 1.25, 255, "ok");
    EXPECT_TRUE(capture.Records().empty());
}
