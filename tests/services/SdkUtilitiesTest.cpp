// The SDK's toolbox: the logger's two shapes and levels, delayed actions, the
// dictionary and value readers.
#include "tests/services/ServicesTestSupport.h"

#include "services/CoroutineRunner.h"
#include "services/QuillgateLogger.h"
#include "services/remote_config/Utilities.h"
#include "services/utilities/CoroutineUtilities.h"
#include "services/utilities/DictionaryUtilities.h"
#include "services/utilities/ReflectionUtilities.h"
#include "services/utilities/StringUtilities.h"
#include "services/utilities/StructureUtilities.h"

#include <array>
#include <map>

namespace servicestest {
namespace {

using Tesselark::Quillgate::QuillgateLogger;
using namespace Tesselark::Quillgate::Scripts::Utilities;

TEST(QuillgateLogger, WritesBothShapesAtTheirLevels) {
    struct Case {
        std::function<void()> Call;
        std::string Text;
        engine::LogLevel Level;
    } cases[] = {
        {[] { QuillgateLogger::Log("ready"); }, "Quillgate -> ready", engine::LogLevel::Info},
        {[] {
             QuillgateLogger::LogFormat("{0} of {1}", {3, 4.5});
         },
         "Quillgate -> 3 of 4.5", engine::LogLevel::Info},
        {[] { QuillgateLogger::Log("RC", "fetched"); }, "Quillgate - RC -> fetched", engine::LogLevel::Info},
        {[] { QuillgateLogger::LogFormat("RC", "took {0:F2} s", {1.005}); }, "Quillgate - RC -> took 1.00 s",
         engine::LogLevel::Info},
        {[] { QuillgateLogger::LogError("broke"); }, "Quillgate -> broke", engine::LogLevel::Error},
        {[] { QuillgateLogger::LogErrorFormat("code {0:0000}", {7}); }, "Quillgate -> code 0007",
         engine::LogLevel::Error},
        // The labelled error forms have always written at information level.
        {[] { QuillgateLogger::LogError("RC", "broke"); }, "Quillgate - RC -> broke", engine::LogLevel::Info},
        {[] { QuillgateLogger::LogErrorFormat("RC", "{0:R}", {0.1f}); }, "Quillgate - RC -> 0.1",
         engine::LogLevel::Info},
        // A message is text, never a format.
        {[] { QuillgateLogger::Log("{0} {bad"); }, "Quillgate -> {0} {bad", engine::LogLevel::Info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        // A new capture for each case, opened before the call, means the count of one covers this
        // call alone. The ASSERT on the size also guards the indexing of records[0] below.
        engine::LogCapture log;
        c.Call();
        auto records = log.Records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].Text, c.Text);
        EXPECT_EQ(records[0].Level, c.Level);
    }
}

class DelayedActions : public ServicesTest {};

TEST_F(DelayedActions, RealTimeRunsWhileTimeStandsStillAndScaledTimeDoesNot) {
    auto* host = engine::GameObject::Create("Host")->AddComponent<Tesselark::Quillgate::CoroutineRunner>();
    int scaled = 0, real = 0, condition = 0;
    bool flag = false;
    // With the scale at zero the frames still run, so only the wait that ignores the scale can
    // finish.
    engine::Time::SetTimeScale(0);
    CoroutineUtilities::DoAfterSeconds(host, 3, [&] { ++scaled; });
    CoroutineUtilities::DoAfterSecondsRealtime(host, 3, [&] { ++real; });
    CoroutineUtilities::DoAfterCondition(
        host, [&] { return flag; }, [&] { ++condition; });
    // Seconds rounds to whole frames of 1/64 s: 2.9 s becomes 186 frames, or 2.90625 s, just short
    // of the delay. The 13 frames of the next step bring the total to 199, about 3.11 s, just past
    // it.
    Seconds(2.9);
    EXPECT_EQ(real, 0);
    Seconds(0.2);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(scaled, 0);
    // The condition is polled by frames, so one frame after the flag turns true must be enough,
    // even while scaled time stands still.
    flag = true;
    Frame();
    EXPECT_EQ(condition, 1);
    engine::Time::SetTimeScale(1);
    // The scaled wait starts counting only now, so it needs its full three seconds again: 198
    // frames, about 3.09 s. The other two counters must stay at one, because a delayed action runs
    // once and then ends.
    Seconds(3.1);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(condition, 1);
}

TEST_F(DelayedActions, EndWithoutTheActionWhenTheHostGoes) {
    engine::GameObject* object = engine::GameObject::Create("Host");
    auto* host = object->AddComponent<Tesselark::Quillgate::CoroutineRunner>();
    int ran = 0;
    CoroutineUtilities::DoAfterSecondsRealtime(host, 1, [&] { ++ran; });
    CoroutineUtilities::DoAfterCondition(
        host, [] { return false; }, [&] { ++ran; });
    // Deactivating the host ends both waits. The two seconds that follow go past the one-second
    // delay, so an action that was still pending would show in the counter.
    object->SetActive(false);
    Seconds(2);
    EXPECT_EQ(ran, 0);
    engine::LogCapture log;
    // A null host is reported in the log instead of being dereferenced, and exactly one message is
    // expected.
    CoroutineUtilities::DoAfterSeconds(nullptr, 1, [&] { ++ran; });
    EXPECT_EQ(log.Count("no live host component"), 1);
}

TEST(DictionaryUtilities, MergesSkippingOrOverwritingInSourceOrder) {
    using P = heist::sdk::AnalyticsParameters;
    P caller{{"LevelIndex", 7}, {"Own", std::string("x")}};
    P tracing{{"TriggerAction", std::string("Tap")}, {"LevelIndex", 3}, {"LevelTag", std::string("Aa")}};

    P skipped = caller;
    // SKIP keeps the caller's LevelIndex of 7 and adds the two missing keys behind the caller's
    // own, in source order. Comparing the ToString texts checks that order as well as the values.
    DictionaryUtilities::AddRange(skipped, tracing, ConflictMode::SKIP);
    EXPECT_EQ(heist::sdk::ToString(skipped), heist::sdk::ToString(P{{"LevelIndex", 7},
                                                                    {"Own", std::string("x")},
                                                                    {"TriggerAction", std::string("Tap")},
                                                                    {"LevelTag", std::string("Aa")}}));
    P overwritten = caller;
    // The same clash under OVERWRITE takes the source's value, so 7 becomes 3.
    DictionaryUtilities::AddRange(overwritten, tracing, ConflictMode::OVERWRITE);
    EXPECT_EQ(overwritten.GetInt("LevelIndex"), 3);

    std::map<std::string, int> dest{{"a", 1}}, source{{"a", 2}, {"b", 3}};
    // The test treats 7 as a mode with no meaning. Not even "b", which clashes with nothing, may
    // be added.
    DictionaryUtilities::AddRange(dest, source, ConflictMode(7));
    EXPECT_EQ(dest, (std::map<std::string, int>{{"a", 1}})) << "an unknown mode changes nothing";
}

TEST(DictionaryUtilities, SubDictionaryFollowsTheKeyListAndTextsAreExact) {
    heist::sdk::AnalyticsParameters p{{"a", 1}, {"b", std::string("two")}, {"c", true}};
    // The result takes its order from the key list, c before a, and not from the dictionary. A key
    // that the dictionary lacks is left out without a placeholder.
    auto sub = DictionaryUtilities::GetSubDictionary(p, std::vector<std::string>{"c", "missing", "a"});
    EXPECT_EQ(heist::sdk::ToString(sub),
              heist::sdk::ToString(heist::sdk::AnalyticsParameters{{"c", true}, {"a", 1}}));

    std::map<std::string, int> one{{"a", 1}}, two{{"a", 1}, {"b", 2}}, none;
    EXPECT_EQ(DictionaryUtilities::ToPairedString(one), "a : 1");
    // The line break stands between pairs and not after the last one, so a single pair has none
    // and an empty map gives an empty text.
    EXPECT_EQ(DictionaryUtilities::ToPairedString(two), "a : 1\nb : 2");
    EXPECT_EQ(DictionaryUtilities::ToPairedString(none), "");
    EXPECT_EQ(DictionaryUtilities::LogKeys(two), "a,b");
    EXPECT_EQ(DictionaryUtilities::LogKeys(none), "");
    std::map<std::string, float> f{{"v", 0.1f}};
    EXPECT_EQ(DictionaryUtilities::ToPairedString(f), "v : 0.1");
}

TEST(RemoteValueReaders, TypedListsParseInvariantlyAndZeroTheBadPieces) {
    engine::LogCapture log;
    // A bad piece keeps its place as zero, so the later values do not shift: 6,x,36 gives three
    // elements. One message is logged for the one bad piece.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToIntegerArray("6,x,36"), (std::vector<int32_t>{6, 0, 36}));
    EXPECT_EQ(log.Count("[CSVToIntegerArray] Comma Separated Values are not in a valid format!"), 1);
    EXPECT_EQ(ABTRConfig::Utilities::CSVToIntegerArray(" 6,16"), (std::vector<int32_t>{6, 16}));
    // Empty input still counts as one piece, which cannot be parsed, so the result is a single
    // zero and not an empty list.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToIntegerArray(""), (std::vector<int32_t>{0}));
    // The comma is a separator and never a decimal mark, so 1,5 reads as the two values 1 and 5.
    // Exponents and a leading space are accepted.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToFloatArray("1.5, 2e1,1,5"),
              (std::vector<float>{1.5f, 20.0f, 1.0f, 5.0f}));
    // Letter case and a leading space do not matter, but yes is not a boolean word: it becomes
    // false and causes the one message.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToBoolArray("TRUE, false,yes"),
              (std::vector<bool>{true, false, false}));
    EXPECT_EQ(log.Count("[CSVToBoolArray] Comma Separated Values are not in a valid format!"), 1);
    // This value is 2^53 + 1, which a double cannot hold, so parsing by way of floating point
    // would return a neighbouring number.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToLongArray("9007199254740993,-1"),
              (std::vector<int64_t>{9007199254740993LL, -1}));
    // The value is above the 32-bit maximum of 2147483647. It is treated as a bad piece and
    // becomes zero, neither wrapped nor clamped.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToIntegerArray("99999999999"), (std::vector<int32_t>{0}));
}

TEST(RemoteValueReaders, QuotedListsSplitOnlyBetweenQuotes) {
    using V = std::vector<std::string>;
    EXPECT_EQ(ABTRConfig::Utilities::CSVToStringArray(R"("A","B")"), (V{"A", "B"}));
    // Without quotes the comma is ordinary text, so the whole input comes back as one element.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToStringArray("A,B"), (V{"A,B"}));
    EXPECT_EQ(ABTRConfig::Utilities::CSVToStringArray(R"("")"), (V{""}));
    // An empty quoted element between two others is kept, so positions in the list stay true to
    // the input.
    EXPECT_EQ(ABTRConfig::Utilities::CSVToStringArray(R"("A","","B")"), (V{"A", "", "B"}));
    EXPECT_EQ(ABTRConfig::Utilities::ElementsToString(std::vector<int>{1, 2}), "[1, 2]");
    EXPECT_EQ(ABTRConfig::Utilities::ElementsToString(std::vector<int>{}), "[]");
}

TEST(StringUtilities, ComparesVersionsComponentByComponent) {
    // Ge and Le are the expected answers of the two comparisons. Components compare as numbers, so
    // 1.10 is above 1.9. When all shared components are equal the shorter version is the lower
    // one, as with 1.2 and 1.2.0. A component that is not a number makes both answers false, so
    // one answer cannot be derived by negating the other.
    struct Case {
        const char *This, *From;
        bool Ge, Le;
    } cases[] = {
        {"1.10", "1.9", true, false}, {"1.2", "1.2.0", false, true}, {"1.2.0", "1.2", true, false},
        {"2.0", "2.0", true, true},   {"1.x", "1.0", false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.This) + " vs " + c.From);
        EXPECT_EQ(StringUtilities::IsVersionGreaterThanOrEqual(c.This, c.From), c.Ge);
        EXPECT_EQ(StringUtilities::IsVersionLessThanOrEqual(c.This, c.From), c.Le);
    }
}

// The type lists its own fields as pairs of name and member pointer, since plain C++ members
// cannot be looked up by name at run time.
struct Ecpm {
    float Banner = 1, Video = 2;
    static constexpr std::array Fields{Field<Ecpm>{"Banner", &Ecpm::Banner},
                                       Field<Ecpm>{"Video", &Ecpm::Video}};
};

TEST(ReflectionUtilities, FieldsAreWritableByName) {
    Ecpm e;
    // The FieldRef is a copy, but its Value points into e, so writing through it changes the
    // original object.
    for (FieldRef f : ReflectionUtilities::GetFields(e))
        if (f.Name == "Video") *f.Value = 9.5f;
    EXPECT_EQ(e.Video, 9.5f);
    EXPECT_EQ(e.Banner, 1.0f);

    // Both shared pointers refer to one wrapper, so a value set through the alias must be visible
    // through the first pointer.
    auto shared = std::make_shared<StructureUtilities::AsRefWrapped<int>>(4);
    auto alias = shared;
    alias->Set(5);
    EXPECT_EQ(int(*shared), 5);
}

} // namespace
} // namespace servicestest
