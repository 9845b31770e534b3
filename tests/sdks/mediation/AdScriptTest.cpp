// Reading the simulated network's script: every key, and a clear error for each kind of bad input.
#include "sdks/mediation/AdScript.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using heist::sdk::mediation::AdScript;
using heist::sdk::mediation::RequestAnswer;
using heist::sdk::mediation::ShowAnswer;

// Apart from the flag, every number in the JSON is different, so a value that lands in the wrong
// field fails one of the comparisons below.
TEST(AdScript, ReadsEveryKey) {
    auto r = AdScript::Parse(R"({
        "fillRate": 0.25, "seed": 7, "loop": true,
        "loadSeconds": 0.1, "expireSeconds": 9, "rewardedSeconds": 4, "interstitialSeconds": 2,
        "closeSeconds": 1, "bannerRefreshSeconds": 15,
        "requests": {"rewarded": ["fill", "nofill", "error", "throw", "silent",
                                  {"answer": "expire", "seconds": 1.5, "expireSeconds": 3}],
                     "unit-1": ["fill"]},
        "shows": {"interstitial": ["watch", {"answer": "close", "seconds": 0.5}], "rewarded": ["fail", "throw"]}
    })");
    // An ASSERT, not an EXPECT: it ends the test with the parser's message, so the script is not
    // dereferenced when parsing failed.
    ASSERT_TRUE(r.Ok()) << r.Error;
    const AdScript& s = *r.Script;
    EXPECT_EQ(s.FillRate, 0.25f);
    EXPECT_EQ(s.Seed, 7u);
    EXPECT_TRUE(s.Loop);
    // 0.1 has no exact binary form, so this exact comparison needs the parser to arrive at the
    // same rounded float as the literal 0.1f.
    EXPECT_EQ(s.LoadSeconds, 0.1f);
    EXPECT_EQ(s.ExpireSeconds, 9.0f);
    EXPECT_EQ(s.RewardedSeconds, 4.0f);
    EXPECT_EQ(s.InterstitialSeconds, 2.0f);
    EXPECT_EQ(s.CloseSeconds, 1.0f);
    EXPECT_EQ(s.BannerRefreshSeconds, 15.0f);
    const auto& rewarded = s.Requests.at("rewarded");
    // Guards the indexing below: entry 5 exists only if all six answers, plain texts and object
    // alike, were kept in order.
    ASSERT_EQ(rewarded.size(), 6u);
    EXPECT_EQ(rewarded[1].Answer, RequestAnswer::NoFill);
    EXPECT_EQ(rewarded[3].Answer, RequestAnswer::Throw);
    EXPECT_EQ(rewarded[4].Answer, RequestAnswer::Silent);
    // The object form carries its own timing: this one entry has 1.5 and 3 seconds, while the
    // script-wide expireSeconds stays 9.
    EXPECT_EQ(rewarded[5].Answer, RequestAnswer::Expire);
    EXPECT_EQ(rewarded[5].Seconds, 1.5f);
    EXPECT_EQ(rewarded[5].ExpireSeconds, 3.0f);
    // Keys under "requests" are not limited to ad formats; a name such as "unit-1" is kept as
    // written.
    EXPECT_EQ(s.Requests.at("unit-1").size(), 1u);
    EXPECT_EQ(s.Shows.at("interstitial")[1].Answer, ShowAnswer::Close);
    EXPECT_EQ(s.Shows.at("interstitial")[1].Seconds, 0.5f);
    EXPECT_EQ(s.Shows.at("rewarded")[0].Answer, ShowAnswer::Fail);
}

// A key left out stays unset instead of taking a default: FillRate tests as false here, and
// parsing still succeeds.
TEST(AdScript, AnEmptyObjectIsAScriptThatChangesNothing) {
    auto r = AdScript::Parse("{}");
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(r.Script->FillRate);
    EXPECT_TRUE(r.Script->Requests.empty());
}

// Each row breaks one rule in an otherwise acceptable script, so the expected message can come
// from that rule alone. List positions in messages count from zero: in ["fill", "fil"] the
// misspelt answer is reported as rewarded[1].
TEST(AdScript, BadInputIsRefusedWithTheNameOfItsPlace) {
    struct Row {
        const char* Json;
        // A fragment that must occur somewhere in the message, not the whole message.
        const char* Error;
    };
    // Validity depends on the section: "nofill" and "expireSeconds" are accepted under "requests"
    // by the test above, but refused under "shows" in the last two rows.
    const Row rows[] = {
        {"{", "not valid JSON"},
        {"[1, 2]", "the script must be a JSON object"},
        {R"({"fillRate": 2})", "fillRate must be from 0 to 1"},
        {R"({"fillRate": "half"})", "fillRate must be a number"},
        {R"({"seed": -1})", "seed must be a whole number"},
        {R"({"seed": 1.5})", "seed must be a whole number"},
        {R"({"loop": 1})", "loop must be true or false"},
        {R"({"loadSeconds": -1})", "loadSeconds must be from 0"},
        {R"({"closeSeconds": "2"})", "closeSeconds must be a number of seconds"},
        {R"({"bogus": 1})", "unknown key \"bogus\""},
        {R"({"requests": []})", "requests must be an object of lists"},
        {R"({"requests": {"rewarded": "fill"}})", "requests.rewarded must be a list"},
        {R"({"requests": {"rewarded": ["fill", "fil"]}})", "requests.rewarded[1]: unknown answer \"fil\""},
        {R"({"requests": {"rewarded": [7]}})", "requests.rewarded[0] must be an answer text or an object"},
        {R"({"requests": {"rewarded": [{"seconds": 1}]}})", "requests.rewarded[0] needs an \"answer\""},
        {R"({"requests": {"banner": [{"answer": "fill", "when": 1}]}})",
         "requests.banner[0]: unknown key \"when\""},
        {R"({"requests": {"banner": [{"answer": "fill", "seconds": -2}]}})", "requests.banner[0].seconds"},
        {R"({"shows": {"rewarded": ["nofill"]}})", "shows.rewarded[0]: unknown answer \"nofill\""},
        {R"({"shows": {"rewarded": [{"answer": "watch", "expireSeconds": 1}]}})",
         "unknown key \"expireSeconds\""},
    };
    for (const Row& row : rows) {
        // Adds the row's JSON to a failure's output, since all rows share the same two
        // expectations.
        SCOPED_TRACE(row.Json);
        auto r = AdScript::Parse(row.Json);
        EXPECT_FALSE(r.Ok());
        EXPECT_NE(r.Error.find(row.Error), std::string::npos) << r.Error;
    }
}

// Covers three outcomes in one temporary directory: a file that does not exist, one that is read
// but refused, and one that loads.
TEST(AdScript, LoadingNamesTheFileInItsErrors) {
    namespace fs = std::filesystem;
    heist::testing::TempDir tmp("heist-adscript");
    ASSERT_TRUE(tmp.Ok());
    const fs::path& dir = tmp.Path();
    fs::path missing = dir / "missing.json";
    auto none = AdScript::Load(missing.string());
    EXPECT_FALSE(none.Ok());
    EXPECT_NE(none.Error.find("cannot read the ad script \"" + missing.string() + "\""), std::string::npos);

    fs::path bad = dir / "bad.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load opens the file.
    std::ofstream(bad) << R"({"fillRate": 7})";
    auto refused = AdScript::Load(bad.string());
    EXPECT_FALSE(refused.Ok());
    // With a start position of 0, rfind can match only at the very beginning, so this checks that
    // the quoted path and colon are the message's prefix.
    EXPECT_EQ(refused.Error.rfind("\"" + bad.string() + "\": ", 0), 0u) << refused.Error;

    fs::path good = dir / "good.json";
    std::ofstream(good) << R"({"fillRate": 0.5})";
    auto read = AdScript::Load(good.string());
    ASSERT_TRUE(read.Ok()) << read.Error;
    EXPECT_EQ(read.Script->FillRate, 0.5f);
}

} // namespace
