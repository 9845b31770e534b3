// The game's remote-configuration keys: where each value goes in GameConfig,
// what its absence leaves, and what a bad value does.
#include "tests/services/ServicesTestSupport.h"

#include "game/Config/GameConfig.h"
#include "game/Managers/MiniGameTypes.h"
#include "game/Services/ServiceSeams.h"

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

std::string Join(const std::vector<std::string>& items) {
    std::string out;
    for (auto& i : items)
        out += (out.empty() ? "" : "|") + i;
    return out;
}
// The cast to int lets the same helper print enum values, which std::to_string does not take when
// they are scoped.
template <class T> std::string JoinNumbers(const std::vector<T>& items) {
    std::string out;
    for (auto& i : items)
        out += (out.empty() ? "" : ",") + std::to_string(int(i));
    return out;
}
std::string MiniGameConfig(Managers::MiniGameTypes type) {
    auto* map = GameConfig::GetMiniGameConfig(type);
    // Keeps "no configuration for this game" apart from an empty one, which would give an empty
    // string.
    if (!map) return "none";
    std::string out;
    for (auto& [k, v] : *map)
        out += k + "=" + v + ";";
    return out;
}

// The snapshot remote configuration reads, as a run that fetched `values` earlier would have it.
class RemoteKeys : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // GameConfig is static and outlives a test, so it is reset on both sides: here against
        // whatever ran before, and in TearDown so that remote values do not leak into other tests.
        GameConfig::ResetToDefaults();
        heist::game::InstallServiceSeams();
    }
    void TearDown() override {
        ServicesTest::TearDown();
        GameConfig::ResetToDefaults();
    }
    void LoadRemote(const ConfigDocument& values) {
        // The document goes into the store first and the SDK state is reset after it, so that the
        // values are picked up as the saved result of an earlier run and no fetch is needed.
        engine::Store::SetString(RemoteConfig::ActiveKey, heist::sdk::firebase::WriteConfigDocument(values));
        RemoteConfig::Reset();
        // LoadRemote may run many times in one test, so the main object is created once and
        // reused.
        if (!_main) _main = engine::GameObject::Create("Quillgate")->AddComponent<Quillgate>();
        Production::FirebaseManager::Initialize();
        Frame(); // the dependency check answers
        // Clears what an earlier load left in the manager's static state. Initialize has to come
        // after it, and after the frame in which the dependency check answers.
        Production::FirebaseRCManager::ResetStaticState();
        Production::FirebaseRCManager::Initialize();
        // A failed assertion returns from LoadRemote only. The calling test would go on with
        // values that are not loaded, so look at this failure first.
        ASSERT_TRUE(Production::FirebaseRCManager::IsInited());
    }
    void Apply(bool startup = false, bool resume = false) {
        RCClientSetup().ApplyConfiguration(startup, resume);
    }

    Quillgate* _main = nullptr;
};

// One row per remote key: the raw text as it would be fetched, a reader for the setting it
// controls, and what the reader returns once the value is applied.
struct GameKey {
    const char* Key;
    std::string Remote;
    std::function<std::string()> Read;
    std::string Expected;
};

const std::vector<GameKey>& GameKeys() {
    using Managers::MiniGameTypes;
    // The expected text is not always the remote text. The two shop keys store one less than they
    // are given, 3 becoming 2 and 5 becoming 4. Mini-game pairs come back sorted by name, so
    // "speed_2:size_5" reads "size=5;speed=2;", and a float prints with six decimals. A new key
    // needs a row here to be covered by the tests that walk this table.
    static const std::vector<GameKey> keys = {
        {"MGConfigs", R"("DotSync|speed_2:size_5","KeyDots|a_1")",
         [] { return MiniGameConfig(MiniGameTypes::DotSync) + "/" + MiniGameConfig(MiniGameTypes::KeyDots); },
         "size=5;speed=2;/a=1;"},
        {"LevelOrder", R"("Aa","3Ab1")",
         [] {
             // One list of level names fills three parallel lists. "Aa" gives level 100 with -1
             // for no micro game on either side. "3Ab1" gives level 101 with micro game 3 in front
             // and 1 at the end.
             return JoinNumbers(GameConfig::LevelOrder()) + "/" +
                    JoinNumbers(GameConfig::FrontMicroGameOrder()) + "/" +
                    JoinNumbers(GameConfig::EndMicroGameOrder());
         },
         "100,101/-1,3/-1,1"},
        {"PrimaryMoneyBubbleGames", R"("A","B")",
         [] { return Join(GameConfig::GamesHavingPrimaryMoneyBubble()); }, "A|B"},
        {"SecondaryMoneyBubbleGames", R"("C")",
         [] { return Join(GameConfig::GamesHavingSecondaryMoneyBubble()); }, "C"},
        {"KeyUsingGames", R"("D","E")", [] { return Join(GameConfig::GamesHavingKeyBubble()); }, "D|E"},
        {"CanShowKeySlotsOverlay", "true",
         [] { return std::to_string(GameConfig::CanShowKeySlotsOverlay()); }, "1"},
        {"TutorialHandGames", "F", [] { return Join(GameConfig::GamesHavingTutorialHand()); }, "F"},
        {"RateUsShowInEachXCall", "0", [] { return std::to_string(GameConfig::RateUsShowInEachXCall()); },
         "0"},
        {"ShowRateUsAfterLevel", "7", [] { return std::to_string(GameConfig::ShowRateUsAfterLevel()); }, "7"},
        {"GameDescriptions", "true", [] { return std::to_string(GameConfig::IsDescriptionsActive()); }, "1"},
        {"FTRLCAFReward", "11",
         [] { return std::to_string(GameConfig::FirstRequiredLevelCompleteAmountToGetReward()); }, "11"},
        {"RLCGAFReward", "2.25", [] { return std::to_string(GameConfig::RequiredAmountGrowthRate()); },
         "2.250000"},
        {"ShowHeavenShopMetaAfterLevel", "3",
         [] { return std::to_string(GameConfig::ShowHeavenShopMetaAfterLevel()); }, "2"},
        {"ShowHellShopMetaAfterLevel", "5",
         [] { return std::to_string(GameConfig::ShowHellShopMetaAfterLevel()); }, "4"},
        {"CanShowSagaMap", "true", [] { return std::to_string(GameConfig::CanShowSagaMap()); }, "1"},
        {"GamesHavingToolset", R"("G","H")", [] { return Join(GameConfig::GamesHavingToolset()); }, "G|H"},
        {"ShowFailScreen", "true", [] { return std::to_string(GameConfig::UseSkipFailScreen()); }, "1"},
        {"UseDelayForFailScreen", "true", [] { return std::to_string(GameConfig::UseDelayForFail()); }, "1"},
    };
    return keys;
}

// The result has the same order as GameKeys, so an index means the same key in both. The
// comparisons below rely on that.
std::vector<std::string> ReadAll() {
    std::vector<std::string> out;
    for (auto& k : GameKeys())
        out.push_back(k.Read());
    return out;
}

TEST_F(RemoteKeys, NoRemoteValuesLeaveTheGameAsItIsAndGiveTheAdsTheirDefaults) {
    LoadRemote({});
    // Taken after loading and before applying, so that any difference can come from the apply
    // alone.
    std::vector<std::string> before = ReadAll();
    Apply(true);
    EXPECT_EQ(ReadAll(), before);
    EXPECT_EQ(ads->InterstitialGaps, (std::vector<int>{6, 16, 36, 61}));
    EXPECT_EQ(ads->RewardedGaps, (std::vector<int>{6, 16, 36, 61}));
    EXPECT_EQ(ABTRConfig::RCDefaultValues::Instance()->InterstitialShowGap(), 30);
    // The optional tells "set to true" from "not set at all", so this also proves that the apply
    // passed a value on.
    EXPECT_EQ(ads->MopubStatus, std::optional<bool>(true));
    EXPECT_EQ(ads->Restarts, 1);
}

TEST_F(RemoteKeys, EachGameKeyWritesOnlyItsOwnSetting) {
    const std::vector<std::string> defaults = ReadAll();
    for (size_t i = 0; i < GameKeys().size(); ++i) {
        const GameKey& k = GameKeys()[i];
        SCOPED_TRACE(k.Key);
        // Without the reset the settings of the keys tried earlier would still be in place and
        // show up as changes made by this one.
        GameConfig::ResetToDefaults();
        LoadRemote({{k.Key, k.Remote}});
        Apply(false);
        std::vector<std::string> after = ReadAll();
        for (size_t j = 0; j < after.size(); ++j) {
            if (j == i) {
                // The tested key must change to its expected value and the others must still equal
                // the defaults. This catches a value written to a neighbour's setting as well as
                // one that is not written.
                EXPECT_EQ(after[j], k.Expected);
            } else {
                EXPECT_EQ(after[j], defaults[j]) << "changed by " << k.Key << ": " << GameKeys()[j].Key;
            }
        }
    }
}

TEST_F(RemoteKeys, AnAppResumeApplyLeavesTheGameAlone) {
    ConfigDocument all;
    for (auto& k : GameKeys())
        all[k.Key] = k.Remote;
    LoadRemote(all);
    std::vector<std::string> before = ReadAll();
    // With the resume flag set, none of the remote values reaches the game, although every key has
    // one, so the rules do not change under a running session. The ads are still restarted once.
    Apply(false, true);
    EXPECT_EQ(ReadAll(), before);
    EXPECT_EQ(ads->Restarts, 1);
}

TEST_F(RemoteKeys, NegativeCountsAreSkippedAndBadNumbersKeepTheDefaultWithOneLine) {
    // These two defaults are read instead of written out, since the point is that a negative value
    // leaves them as they are. Zero is not negative: the table above expects "0" to be taken for
    // this key.
    const int rateUs = GameConfig::RateUsShowInEachXCall();
    const float growth = GameConfig::RequiredAmountGrowthRate();
    // Two kinds of refusal: -5 and -1 are valid numbers but out of range, while the other three
    // cannot be read as their type. 99999999999 is made of digits but does not fit a 32-bit int,
    // whose maximum is 2147483647.
    LoadRemote({{"RateUsShowInEachXCall", "-5"},
                {"RLCGAFReward", "-1"},
                {"ShowRateUsAfterLevel", "seven"},
                {"FTRLCAFReward", "99999999999"},
                {"CanShowSagaMap", "perhaps"}});
    engine::LogCapture log;
    Apply(false);
    // The second apply meets the same bad values again, which is what the counts of 1 below need
    // to show that a repeated apply does not log them twice.
    Apply(false);
    EXPECT_EQ(GameConfig::RateUsShowInEachXCall(), rateUs);
    EXPECT_EQ(GameConfig::RequiredAmountGrowthRate(), growth);
    EXPECT_EQ(GameConfig::ShowRateUsAfterLevel(), 9999);
    EXPECT_EQ(GameConfig::FirstRequiredLevelCompleteAmountToGetReward(), 4);
    EXPECT_FALSE(GameConfig::CanShowSagaMap());
    EXPECT_EQ(log.Count("remote value of \"ShowRateUsAfterLevel\""), 1) << "logged once, not per apply";
    EXPECT_EQ(log.Count("remote value of \"FTRLCAFReward\""), 1);
    EXPECT_EQ(log.Count("remote value of \"CanShowSagaMap\""), 1);
}

TEST_F(RemoteKeys, ALevelOrderWithOneUnknownLevelChangesNothing) {
    const auto order = GameConfig::LevelOrder();
    // "Aa" and "Ab" are known and "3AIa" is not. The order is taken whole or not at all, so the
    // two good entries must not be applied either.
    LoadRemote({{"LevelOrder", R"("Aa","3AIa","Ab")"}});
    engine::LogCapture log;
    Apply(false);
    EXPECT_EQ(GameConfig::LevelOrder(), order);
    EXPECT_TRUE(log.Contains("Remote LevelIDs are mismatched! Please Try Updating The Application",
                             engine::LogLevel::Error));
}

TEST_F(RemoteKeys, ABadMiniGameEntryIsLoggedAndTheOthersStillApply) {
    // Four entries, each with its own flaw. "Nope" names no known game, "broken" has no
    // underscore, "a_1_x" has one too many and "NoBar" has no bar. The error quotes the whole
    // entry, not just the bad pair.
    LoadRemote({{"MGConfigs", R"("Nope|a_1","DotSync|speed_2:broken:size_5","KeyDots|a_1_x","NoBar")"}});
    engine::LogCapture log;
    Apply(false);
    EXPECT_TRUE(log.Contains("Remote Config Parse Error in \"Nope|a_1\"", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Remote Config Parse Error in \"DotSync|speed_2:broken:size_5\"",
                             engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Remote Config Parse Error in \"NoBar\"", engine::LogLevel::Error));
    // Pairs are applied from left to right and reading stops at the bad one: speed=2 is kept and
    // size_5, which comes after it, is lost.
    EXPECT_EQ(MiniGameConfig(Managers::MiniGameTypes::DotSync), "speed=2;")
        << "pairs before the bad one stay";
    // A surplus part is tolerated, so "a_1_x" counts as a = 1. This entry also shows that the
    // errors in the two before it did not end the whole list.
    EXPECT_EQ(MiniGameConfig(Managers::MiniGameTypes::KeyDots), "a=1;")
        << "parts after a second underscore dropped";
}

} // namespace
} // namespace servicestest
