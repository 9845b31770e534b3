/*
 * Runs formatting and parsing with the process's C locale switched to one that has a decimal
 * comma, and expects the same text as without it. The fixture finds such a locale and restores the
 * old one afterwards, since setlocale acts on the whole process and later tests would inherit the
 * comma.
 */
#include "engine/text/Text.h"
#include "tests/support/SkipOrFailInCi.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

using namespace engine;

// A player's machine may run with a comma decimal point; the text the game
// writes and reads must not follow it.
class TextUnderCommaLocale : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because setlocale may reuse its buffer on the next call. TearDown
        // needs this value too.
        _previous = std::setlocale(LC_ALL, nullptr);
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            // An installed name is not proof enough: the decimal point is checked as well, or the
            // tests could pass without testing anything.
            if (std::setlocale(LC_ALL, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0)
                return;
        }
        // A candidate may have been set and then rejected for its decimal point, so the old locale
        // goes back first.
        std::setlocale(LC_ALL, _previous.c_str());
        HEIST_SKIP_OR_FAIL_IN_CI("no locale with a comma decimal point is installed");
    }
    void TearDown() override { std::setlocale(LC_ALL, _previous.c_str()); }

private:
    std::string _previous;
};

TEST_F(TextUnderCommaLocale, FormattingIgnoresTheProcessLocale) {
    struct Row {
        const char* Name;
        std::string Actual;
        const char* Expected;
    } rows[] = {
        {"G", Text::ToString(0.1), "0.1"},
        {"G scientific", Text::ToString(1.5e-7), "1.5E-07"},
        {"float", Text::ToString(2.5f), "2.5"},
        {"F2", Text::ToString(1234.5, "F2"), "1234.50"},
        {"N2 has no group separator", Text::ToString(1234567.0, "N2"), "1234567.00"},
        {"custom", Text::ToString(3.14159, "0.00"), "3.14"},
        {"percent", Text::ToString(0.125, "P1"), "12.5 %"},
        {"composite", Text::Format("{0,6:F1}|{1}", 2.25, 1e20), "   2.3|1E+20"},
        {"integer", Text::ToString(1234567), "1234567"},
        {"date", Text::ToString(DateTime{2026, 12, 26, 8, 15, 0}), "12/26/2026 08:15:00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(row.Actual, row.Expected);
    }
}

TEST_F(TextUnderCommaLocale, ParsingIgnoresTheProcessLocale) {
    EXPECT_EQ(Text::TryParseDouble("1.5"), 1.5);
    EXPECT_EQ(Text::TryParseDouble("1,5"), std::nullopt);
    EXPECT_EQ(Text::TryParseFloat("0.25"), 0.25f);
    EXPECT_EQ(Text::TryParseFloat("0,25"), std::nullopt);
    // A dot groups thousands in German, but this must not be read as 1234.
    EXPECT_EQ(Text::TryParseInt32("1.234"), std::nullopt);
    EXPECT_EQ(Text::TryParseDouble("1e3"), 1000.0);
}
