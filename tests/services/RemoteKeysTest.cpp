// The ad keys, the report and the typed getters of remote configuration; the
// game's keys are tested beside the game's settings.
#include "tests/services/ServicesTestSupport.h"

#include "engine/app/Application.h"
#include "sdks/firebase/RemoteConfig.h"
#include "services/remote_config/FirebaseManager.h"
#include "services/remote_config/FirebaseRCManager.h"
#include "services/remote_config/RCClientSetup.h"
#include "services/remote_config/RCDefaultValues.h"
#include "services/remote_config/RCManager.h"

#include <functional>

namespace servicestest {
namespace {

using ABTRConfig::RCClientSetup;
using ABTRConfig::RCManager;
using heist::sdk::firebase::ConfigDocument;
using heist::sdk::firebase::RemoteConfig;
using Tesselark::Quillgate::Quillgate;
namespace Production = Tesselark::Quillgate::Production;

// The snapshot remote configuration reads, as a run that fetched `values` earlier would have it.
class RemoteKeys : public ServicesTest {
protected:
    // Writes the document to the store as an earlier run would have left it, then resets
    // RemoteConfig so that it is read from there. The static state of the manager is cleared
    // before Initialize, which lets one test load several documents in turn. ASSERT_TRUE leaves
    // only this helper, not the test that called it.
    void LoadRemote(const ConfigDocument& values) {
        engine::Store::SetString(RemoteConfig::ActiveKey, heist::sdk::firebase::WriteConfigDocument(values));
        RemoteConfig::Reset();
        // Created on the first load only, so repeated loads do not pile up further components.
        if (!_main) _main = engine::GameObject::Create("Quillgate")->AddComponent<Quillgate>();
        Production::FirebaseManager::Initialize();
        Frame(); // the dependency check answers
        Production::FirebaseRCManager::ResetStaticState();
        Production::FirebaseRCManager::Initialize();
        ASSERT_TRUE(Production::FirebaseRCManager::IsInited());
    }
    // Each call uses a new RCClientSetup, so nothing held in that object carries over between
    // applies.
    void Apply(bool startup = false, bool resume = false) {
        RCClientSetup().ApplyConfiguration(startup, resume);
    }

    Quillgate* _main = nullptr;
};

TEST_F(RemoteKeys, AdKeysReachTheAdLayerBeforeItRestarts) {
    LoadRemote({{"InterstitialRequestGaps", "5,x,20"},
                {"RewardedRequestGaps", "0,-3,8"},
                {"AU_B", "b-new"},
                {"AU_I", "i-new"},
                {"AU_R", "r-new"},
                {"InterstitialShowGap", "45"},
                {"IsMopubEnabled", "false"}});
    engine::LogCapture log;
    std::pair<std::string, std::string> interstitialAtRestart;
    // Runs before each call to the ad layer and overwrites the copy, so after Apply it shows the
    // interstitial unit as the last call found it. A rename done after that call would leave the
    // old id here.
    ads->BeforeEachCall = [&] { interstitialAtRestart = ads->FirstUnits[1]; };
    Apply(true);
    const int floor = RCClientSetup::MinimumRequestGapSeconds;
    EXPECT_EQ(ads->InterstitialGaps, (std::vector<int>{5, floor, 20}));
    // 0 and -3 are readable numbers but lie below the minimum, so both are raised to it, while 8
    // stays.
    EXPECT_EQ(ads->RewardedGaps, (std::vector<int>{floor, floor, 8}));
    // Only x is logged; numbers that are merely too small are corrected silently.
    EXPECT_EQ(log.Count("[CSVToIntegerArray] Comma Separated Values are not in a valid format!"), 1);
    EXPECT_EQ(ads->FirstUnits[0], (std::pair<std::string, std::string>{"Banner", "b-new"}));
    EXPECT_EQ(interstitialAtRestart, (std::pair<std::string, std::string>{"Interstitial", "i-new"}));
    EXPECT_EQ(ads->FirstUnits[2], (std::pair<std::string, std::string>{"Rewarded", "r-new"}));
    EXPECT_EQ(ABTRConfig::RCDefaultValues::Instance()->InterstitialShowGap(), 45);
    // The optional tells a false that was passed on from a status that was never set.
    EXPECT_EQ(ads->MopubStatus, std::optional<bool>(false));
}

TEST_F(RemoteKeys, AdUnitIdWithoutAUnitToRenameAndNegativeShowGapAreRefused) {
    // Key 1 is the interstitial unit, so the AU_I value below has nothing to rename.
    ads->FirstUnits.erase(1);
    LoadRemote({{"AU_I", "i-new"}, {"InterstitialShowGap", "-4"}});
    engine::LogCapture log;
    Apply(true);
    EXPECT_TRUE(log.Contains("AU_I is set but there is no interstitial ad unit to give it to"));
    // The refused -4 leaves the default of 30 in place.
    EXPECT_EQ(ABTRConfig::RCDefaultValues::Instance()->InterstitialShowGap(), 30);
    EXPECT_EQ(ads->Restarts, 1);
}

TEST_F(RemoteKeys, EveryApplyButTheStartUpOneReportsWhatWasApplied) {
    LoadRemote({{"ConfigID", "cfg-3"}});
    Apply(true);
    EXPECT_TRUE(neighbours->EventsNamed("ConfigTag").empty());
    EXPECT_TRUE(neighbours->AttributionEvents.empty());

    Apply(false);
    auto tags = neighbours->EventsNamed("ConfigTag");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(heist::sdk::ToString(tags[0].Parameters), heist::sdk::ToString(heist::sdk::AnalyticsParameters{
                                                            {"InCacheConfig", RCManager::InCacheConfigId()},
                                                            {"AppliedConfig", RCManager::UsingConfigId()},
                                                            {"CountryCode", std::string("-")}}));
    ASSERT_EQ(neighbours->AttributionEvents.size(), 1u);
    EXPECT_EQ(neighbours->AttributionEvents[0].Name, "rc-token");
    EXPECT_EQ(neighbours->AttributionEvents[0].Parameters.GetString("AV"), engine::Application::Version());
    // Both applies restarted the ads; the start-up one only stays out of the reports.
    EXPECT_EQ(ads->Restarts, 2);
}

// The expected result of each typed getter for one text. A -1 or false may be the fallback, since
// the test passes those same values as defaults.
struct GetterCase {
    const char* Text;
    int Int;
    float Float;
    bool Bool;
};

// A text may suit one getter and not another: 1e3 is a float but no int, and 2147483648 is one
// above the largest int yet exact as a float. 1e300 exceeds the float range and falls back, as
// does NaN.
TEST_F(RemoteKeys, TypedGettersReadInvariantTextAndFallBackOnAnythingElse) {
    const GetterCase cases[] = {
        {"42", 42, 42.0f, false},
        {" 7 ", 7, 7.0f, false},
        {"1.5", -1, 1.5f, false},
        {"1,5", -1, -1.0f, false},
        {"1e3", -1, 1000.0f, false},
        {"2147483648", -1, 2147483648.0f, false},
        {"-2147483648", INT32_MIN, -2147483648.0f, false},
        {"1e300", -1, -1.0f, false},
        {"NaN", -1, -1.0f, false},
        {"true", -1, -1.0f, true},
        {"YES", -1, -1.0f, true},
        {"1", 1, 1.0f, true},
        {"", -1, -1.0f, false},
    };
    for (const GetterCase& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.Text + "\"");
        LoadRemote({{"K", c.Text}});
        EXPECT_EQ(RCManager::GetIntSetting("K", -1), c.Int);
        EXPECT_EQ(RCManager::GetFloatSetting("K", -1.0f), c.Float);
        EXPECT_EQ(RCManager::GetBoolSetting("K", false), c.Bool);
        // The text comes back untouched, with the spaces around 7 kept, and a key with empty text
        // does not fall back to d.
        EXPECT_EQ(RCManager::GetStringSetting("K", "d"), c.Text);
        EXPECT_EQ(RCManager::GetIntSetting("Absent", -3), -3);
    }
}

TEST_F(RemoteKeys, FirstSessionIsTrueForTheWholeFirstProcessOnly) {
    EXPECT_TRUE(RCManager::IsFirstSession());
    // The first call has already set the stored flag, so this answer must come from something
    // remembered for the process.
    EXPECT_TRUE(RCManager::IsFirstSession());
    EXPECT_EQ(engine::Store::GetInt(RCManager::FirstSessionFlagKey), 1);
    NextRun();
    EXPECT_FALSE(RCManager::IsFirstSession());
}

// The segment is one character: '0' plus the whole quarter seconds plus one. For 2.3 s that is
// nine quarters and one, and the tenth character after '0' is a colon. Zero and negative times
// stay at '0', and very long ones stop at '~'.
TEST_F(RemoteKeys, ResponseSegmentsCountQuarterSeconds) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"}, {-1.0f, "0"}, {0.1f, "1"}, {0.25f, "2"}, {1.2f, "5"},
        {2.0f, "9"}, {2.3f, ":"},  {3.0f, "="}, {1e9f, "~"},
    };
    for (auto& [t, segment] : cases) {
        SCOPED_TRACE(t);
        EXPECT_EQ(RCManager::ResponseSegment(t), segment);
    }
}

} // namespace
} // namespace servicestest
