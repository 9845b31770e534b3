// The JSON reader: accessors and their fallbacks, limits, error reports,
// validation messages, and the round-trip property over a fixed corpus.
#include "engine/extras/Json.h"
#include "engine/extras/JsonValidator.h"
#include "engine/log/Log.h"
#include "tests/engine/extras/JsonRoundTrip.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

using namespace engine;

namespace {

// Nested(3) is "[[[]]]". The depth must not be negative, since the cast to size_t would turn it
// into a huge length.
std::string Nested(int depth) {
    return std::string(size_t(depth), '[') + std::string(size_t(depth), ']');
}

} // namespace

TEST(Json, AccessorsReadTypedMembersAndFallBackOtherwise) {
    auto v = Json::Parse(R"({"name": "Vault", "level": 3, "ratio": 0.5, "on": true, "n": 7,
                             "list": [1, "two", {"x": 3}], "nested": {"deep": {"s": "ok"}}})");
    ASSERT_TRUE(v.has_value());
    EXPECT_TRUE(v->IsObject());
    EXPECT_TRUE(v->Has("name"));
    EXPECT_FALSE(v->Has("nope"));
    EXPECT_EQ(v->GetString("name"), "Vault");
    EXPECT_EQ(v->GetNumber("ratio"), 0.5);
    EXPECT_EQ(v->GetInt("level"), 3);
    // A fallback of -1 tells a refused value apart from a real 0: 0.5 is a number but is not
    // rounded to fit.
    EXPECT_EQ(v->GetInt("ratio", -1), -1); // not whole
    EXPECT_TRUE(v->GetBool("on"));
    // Strings are JSON strings only: a number where a string is expected reads as empty.
    EXPECT_EQ(v->GetString("n"), "");
    EXPECT_EQ(v->GetString("n", "fallback"), "fallback");
    EXPECT_EQ(v->GetNumber("name", 9), 9);
    // No conversion by truth value: the number 3 reads as the default false.
    EXPECT_FALSE(v->GetBool("level"));
    auto list = v->GetArray("list");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].AsString(), "two");
    EXPECT_EQ(list[2].GetNumber("x"), 3);
    // The path names the keys and indexes from the root, and the validator's messages below use
    // the same form.
    EXPECT_EQ(list[2].Path(), "/list/2");
    EXPECT_TRUE(v->GetArray("name").empty());
    EXPECT_EQ(v->Get("nested").Get("deep").GetString("s"), "ok");
    // A missing member gives a null value that can itself be asked for members, so a chain of Get
    // calls needs no check at each step.
    EXPECT_TRUE(v->Get("missing").Get("deeper").IsNull());
    EXPECT_EQ(v->Get("nested").ToJsonText(), R"({"deep":{"s":"ok"}})");
    // Dump spreads over several lines, unlike ToJsonText above, which is compact.
    EXPECT_NE(v->Dump().find('\n'), std::string::npos);
}

TEST(Json, BadInputIsLoggedWithItsPlaceAndNeverThrows) {
    struct Case {
        const char* Name;
        std::string Text;
        const char* Expect;
    };
    const Case cases[] = {
        {"missing value", "{\n  \"a\": 1,\n  \"b\": \n}", "line 4, column 1"},
        {"truncated", "[1, 2", "syntax error"},
        {"trailing garbage", "{} x", "syntax error"},
        {"NaN is not JSON", "[NaN]", "syntax error"},
        {"empty", "", "syntax error"},
        {"invalid UTF-8", "[\"\xff\"]", "syntax error"},
        {"depth 65", Nested(65), "deeper than 64"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new capture for each row, so a message from an earlier row cannot satisfy this one.
        LogCapture log;
        std::optional<JsonValue> v;
        EXPECT_NO_THROW(v = Json::Parse(c.Text, "levels/Test.json"));
        EXPECT_FALSE(v.has_value());
        EXPECT_TRUE(log.Contains(c.Expect, LogLevel::Error)) << Json::LastError();
        EXPECT_TRUE(log.Contains("levels/Test.json")) << Json::LastError();
    }
    // The other side of the limit: 64 levels parse, while the 65 in the table do not.
    EXPECT_TRUE(Json::Parse(Nested(64)).has_value());
}

TEST(Json, NestingLimitCountsArraysAndObjectsNotBracketsInText) {
    // objects(2) gives {"k":{"k":1}}, so the argument is the number of nested objects.
    auto objects = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "{\"k\":";
        text += "1";
        return text + std::string(size_t(depth), '}');
    };
    const std::string brackets(200, '[');
    struct Case {
        const char* Name;
        std::string Text;
        bool Parses;
    };
    // An outer array counts as a level: around 64 objects it makes 65 and fails, while around two
    // siblings of depth 63 it makes 64 for each and passes. The unclosed row must report depth and
    // not a syntax error, so the limit has to act on the way down, before the end of the text is
    // reached.
    const Case cases[] = {
        {"objects at the limit", objects(64), true},
        {"objects past the limit", objects(65), false},
        {"mixed past the limit", "[" + objects(64) + "]", false},
        {"deep part after a shallow one", "[1, {\"a\": []}, " + Nested(64) + "]", false},
        {"brackets inside a string", "[\"" + brackets + "\"]", true},
        {"siblings do not add up", "[" + Nested(63) + ", " + Nested(63) + "]", true},
        {"deep and never closed", brackets, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogCapture log;
        EXPECT_EQ(Json::Parse(c.Text).has_value(), c.Parses) << Json::LastError();
        // A row must fail for its depth, since a syntax error would also leave no value.
        if (!c.Parses) {
            EXPECT_NE(Json::LastError().find("deeper than 64"), std::string::npos) << Json::LastError();
        }
    }
}

TEST(Json, InputOverFourMiBIsRefused) {
    // The text is a valid JSON string of MaxBytes letters plus two quotes, two bytes over the
    // limit, so its size is the one reason to refuse it.
    std::string big = "\"" + std::string(Json::MaxBytes, 'a') + "\"";
    LogCapture log;
    EXPECT_FALSE(Json::Parse(big).has_value());
    EXPECT_TRUE(log.Contains("byte limit"));
}

TEST(Json, ParseFileNamesTheFile) {
    heist::testing::TempDir tmp("heist-json");
    ASSERT_TRUE(tmp.Ok());
    const auto& dir = tmp.Path();
    auto good = dir / "good.json", bad = dir / "bad.json";
    std::ofstream(good) << R"({"a": [1, 2]})";
    std::ofstream(bad) << R"({"a": })";
    auto v = Json::ParseFile(good.string());
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(v->GetArray("a").size(), 2u);
    // Starts after the good file has parsed and then covers both failures, the text that does not
    // parse and the file that cannot be opened.
    LogCapture log;
    EXPECT_FALSE(Json::ParseFile(bad.string()).has_value());
    EXPECT_TRUE(log.Contains(bad.string()));
    EXPECT_FALSE(Json::ParseFile((dir / "absent.json").string()).has_value());
    EXPECT_TRUE(log.Contains("cannot open"));
}

TEST(Json, ValidatorNamesFilePathAndReason) {
    // The first level is correct. The second has text for its time and too few chests, and the
    // third lacks a time and has a fractional chest count.
    auto v =
        Json::Parse(R"({"levels": [{"time": 30, "chests": 3}, {"time": "long", "chests": 1}, {"chests": 2.5}],
                             "title": ""})");
    ASSERT_TRUE(v.has_value());
    JsonValidator check("levels/Vault.json");
    // A failed check still returns a value, here an empty string, so validation goes on and
    // gathers further errors in one pass.
    EXPECT_EQ(check.RequireString(*v, "title", false), "");
    auto levels = check.RequireArray(*v, "levels", 1);
    ASSERT_EQ(levels.size(), 3u);
    for (const JsonValue& level : levels) {
        check.RequireNumber(level, "time", 1, 600);
        // For 2.5 this reports an error and returns something below 2, which is why the next line
        // adds a second message for the same member.
        int chests = check.RequireInt(level, "chests", 0, 10);
        if (chests < 2) check.Fail(level, "chests", "a level needs at least 2 chests");
    }
    check.RequireBool(*v, "tutorial");
    EXPECT_FALSE(check.Ok());
    // Compared as a whole, so the messages must come in the order in which the checks ran.
    std::vector<std::string> expected = {
        "levels/Vault.json: /title: must not be empty",
        "levels/Vault.json: /levels/1/time: expected a number",
        "levels/Vault.json: /levels/1/chests: a level needs at least 2 chests",
        "levels/Vault.json: /levels/2/time: missing",
        "levels/Vault.json: /levels/2/chests: expected a whole number",
        "levels/Vault.json: /levels/2/chests: a level needs at least 2 chests",
        "levels/Vault.json: /tutorial: missing",
    };
    EXPECT_EQ(check.Errors(), expected);
    LogCapture log;
    EXPECT_FALSE(check.Report());
    // Report writes one log record for each error, seven in this case.
    EXPECT_EQ(log.Records().size(), expected.size());
}

TEST(Json, ParseDumpParseRoundTripHoldsOverAFixedCorpus) {
    // The fuzz target's property, over seeds and seeded mutations of them.
    std::vector<std::string> seeds = {R"({"a":[1,2,{"b":null}],"c":"\u00e9\n","d":-0.0,"e":1e308})",
                                      R"([true,false,null,"",{},[]])",
                                      R"({"k":"\ud83d\ude00","n":123456789012345678901234567890})",
                                      "  [ 1.5e-7 , \"x\\\"y\" ]  ",
                                      Nested(64),
                                      Nested(63) + "1"};
    // The standard fixes this generator's output for a given seed, and the code takes plain
    // remainders of it, so each run makes the same mutations and a failure can be repeated.
    std::mt19937 rng(20240611);
    // Mostly characters that JSON itself uses, so that an edited text often stays close to valid
    // and gets further into the parser.
    const std::string alphabet = "{}[]\",:0123456789.eE+-tfnul\\ \n\tab";
    Log::SetLevel(LogLevel::Error);
    for (const std::string& seed : seeds) {
        ASSERT_TRUE(heist::testing::JsonRoundTripHolds(seed)) << seed;
        for (int i = 0; i < 300; ++i) {
            std::string s = seed;
            int edits = 1 + int(rng() % 4);
            // One to four edits for each copy. Erasing can empty a short text, and the size check
            // then ends the loop before a remainder by zero is taken.
            for (int e = 0; e < edits && !s.empty(); ++e) {
                size_t at = rng() % s.size();
                switch (rng() % 3) {
                case 0:
                    s[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    s.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
                default:
                    s.erase(at, 1);
                    break;
                }
            }
            // A text that no longer parses counts as holding the property. What can fail here is a
            // text that parses and whose dump does not parse back to the same dump.
            ASSERT_TRUE(heist::testing::JsonRoundTripHolds(s)) << s;
        }
    }
    Log::SetLevel(LogLevel::Info);
}
