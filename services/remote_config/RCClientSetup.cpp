/*
 * Reads remote values through RCManager's getters and pushes them into the game's settings and the
 * ad layer. ApplyConfiguration sets the order: game settings first unless the app is resuming,
 * then ad settings, then the analytics report, and the ad manager's restart last. In the game part
 * an absent key leaves a list or number alone, while a flag gets its current value written back.
 * The ad part falls back to RCDefaultValues and also stores the show gap there, so an applied gap
 * becomes the fallback of the next apply.
 */
#include "services/remote_config/RCClientSetup.h"

#include "engine/app/Application.h"
#include "engine/text/Text.h"
#include "services/AdLayerSeam.h"
#include "services/Quillgate.h"
#include "services/QuillgateLogger.h"
#include "services/SdkNeighbours.h"
#include "services/remote_config/GameSettingsSeam.h"
#include "services/remote_config/RCDefaultValues.h"
#include "services/remote_config/RCManager.h"
#include "services/remote_config/Utilities.h"

#include <algorithm>

namespace ABTRConfig {
namespace {

using Tesselark::Quillgate::AdUnitFormat;
using Tesselark::Quillgate::Quillgate;
using Tesselark::Quillgate::QuillgateLogger;

// A quoted list, or nothing when the key is absent or empty.
std::optional<std::vector<std::string>> QuotedList(std::string_view key) {
    // With an empty default, absent and present-but-empty look the same, so an empty remote list
    // cannot clear the one the game holds.
    std::string value = RCManager::GetStringSetting(key, "");
    if (value.empty()) return std::nullopt;
    return Utilities::CSVToStringArray(value);
}

template <class Set> void ApplyList(std::string_view key, Set set) {
    if (auto items = QuotedList(key)) set(*items);
}

// An integer key whose absent default is -1; negative values are skipped.
template <class Set> void ApplyCount(std::string_view key, Set set) {
    // Text that is no number, or a number too big for an int, also comes back as -1 and is
    // skipped; 0 is passed on.
    int value = RCManager::GetIntSetting(key, -1);
    if (value >= 0) set(value);
}

// The pieces are views into text, which must outlive them. Empty pieces are kept: "a__b" split on
// '_' gives "a", "" and "b", and empty text gives one empty piece, so the result has at least one
// element.
std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            out.push_back(text.substr(start));
            return out;
        }
        out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// A 300-byte item is logged as its first 256 bytes and "...", so a long remote value cannot flood
// the log.
void ParseError(std::string_view item) {
    std::string shown = item.size() <= RCClientSetup::MaxLoggedItemBytes
                            ? std::string(item)
                            : std::string(item.substr(0, RCClientSetup::MaxLoggedItemBytes)) + "...";
    QuillgateLogger::LogError("Remote Config Parse Error in \"" + shown + "\"");
}

// Only remote gaps go through the floor; the defaults are returned as they are. The key is copied
// into a string because a string_view need not end in a null character, which c_str() guarantees.
std::vector<int> GapsFor(std::string_view key, const std::vector<int>& defaults) {
    std::string value = RCManager::GetStringSetting(key, "");
    if (value.empty()) return defaults;
    std::vector<int32_t> gaps = Utilities::CSVToIntegerArray(value);
    return RCClientSetup::FlooredGaps(std::vector<int>(gaps.begin(), gaps.end()), std::string(key).c_str());
}

// An absent id leaves the ad unit as it was. A refused id is only logged, and the rest of the
// apply goes on.
void ApplyAdUnit(std::string_view key, AdUnitFormat format, const char* formatName) {
    std::string id = RCManager::GetStringSetting(key, "");
    if (id.empty()) return;
    if (!Quillgate::AdManager().SetFirstAdUnitId(format, id))
        QuillgateLogger::Log(
            "RCClientSetup",
            engine::Text::Format("{0} is set but there is no {1} ad unit to give it to", key, formatName));
}

} // namespace

// Works on its own copy and logs once per list, however many gaps it raised: 6, 0, 36 comes back
// as 6, 1, 36. An empty list stays empty.
std::vector<int> RCClientSetup::FlooredGaps(std::vector<int> gaps, const char* key) {
    bool raised = false;
    for (int& gap : gaps) {
        if (gap < MinimumRequestGapSeconds) {
            gap = MinimumRequestGapSeconds;
            raised = true;
        }
    }
    if (raised)
        QuillgateLogger::LogErrorFormat("{0}: request gaps below {1} s were raised to {1} s",
                                        {key, MinimumRequestGapSeconds});
    return gaps;
}

void RCClientSetup::ApplyConfiguration(bool isStartupApply, bool isAppResumeApply) {
    if (!isAppResumeApply) ApplySettingsOnApplicationStart();
    ApplyAdSettings();
    // The report reads the ids from RCManager, so the caller must store the new id before it
    // applies, as OnFetchResult does.
    if (!isStartupApply) ReportAppliedConfiguration();
    // Must stay last, so that the restart comes after the new ad unit ids, gaps and show gap are
    // in place.
    Quillgate::AdManager().Restart();
}

void RCClientSetup::ApplySettingsOnApplicationStart() {
    GameSettingsSeam& game = GameSettingsSeam::Current();
    std::string mgConfigs = RCManager::GetStringSetting("MGConfigs", "");
    if (!mgConfigs.empty()) ApplyMiniGameConfigs(mgConfigs);

    std::string levelOrder = RCManager::GetStringSetting("LevelOrder", "");
    if (!levelOrder.empty()) game.ApplyLevelOrder(levelOrder);

    // Turns a setter's member pointer into a callable for ApplyList. The call is still virtual, so
    // it reaches the implementation the game installed. The pointer is captured by value because
    // the inner lambda outlives the outer one's parameter.
    auto names = [&game](void (GameSettingsSeam::*set)(const GameSettingsSeam::Names&)) {
        return [&game, set](const GameSettingsSeam::Names& items) { (game.*set)(items); };
    };
    auto count = [&game](void (GameSettingsSeam::*set)(int)) {
        return [&game, set](int v) { (game.*set)(v); };
    };
    ApplyList("PrimaryMoneyBubbleGames", names(&GameSettingsSeam::SetPrimaryMoneyBubbleGames));
    ApplyList("SecondaryMoneyBubbleGames", names(&GameSettingsSeam::SetSecondaryMoneyBubbleGames));
    ApplyList("KeyUsingGames", names(&GameSettingsSeam::SetKeyUsingGames));
    // The current flag is the default, so an absent key writes back what was there. The other
    // flags below work the same way.
    game.SetCanShowKeySlotsOverlay(
        RCManager::GetBoolSetting("CanShowKeySlotsOverlay", game.CanShowKeySlotsOverlay()));
    ApplyList("TutorialHandGames", names(&GameSettingsSeam::SetTutorialHandGames));
    ApplyCount("RateUsShowInEachXCall", count(&GameSettingsSeam::SetRateUsShowInEachXCall));
    ApplyCount("ShowRateUsAfterLevel", count(&GameSettingsSeam::SetShowRateUsAfterLevel));
    game.SetDescriptionStatus(RCManager::GetBoolSetting("GameDescriptions", game.IsDescriptionsActive()));
    ApplyCount("FTRLCAFReward", count(&GameSettingsSeam::SetFirstRequiredLevelCompleteAmountForReward));
    // The -1 marks an absent key; a growth rate of 0 is a real value and is applied.
    float growth = RCManager::GetFloatSetting("RLCGAFReward", -1.0f);
    if (growth >= 0) game.SetRequiredLCompleteAmountGrowthRateForReward(growth);
    ApplyCount("ShowHeavenShopMetaAfterLevel", count(&GameSettingsSeam::SetShowHeavenShopMetaAfterLevel));
    ApplyCount("ShowHellShopMetaAfterLevel", count(&GameSettingsSeam::SetShowHellShopMetaAfterLevel));
    game.SetCanShowSagaMap(RCManager::GetBoolSetting("CanShowSagaMap", game.CanShowSagaMap()));
    ApplyList("GamesHavingToolset", names(&GameSettingsSeam::SetToolsetUsingGames));
    game.SetUseSkipFailScreen(RCManager::GetBoolSetting("ShowFailScreen", game.UseSkipFailScreen()));
    game.SetUseDelayForFail(RCManager::GetBoolSetting("UseDelayForFailScreen", game.UseDelayForFail()));
}

void RCClientSetup::ApplyMiniGameConfigs(const std::string& value) {
    GameSettingsSeam& game = GameSettingsSeam::Current();
    for (const std::string& item : Utilities::CSVToStringArray(value)) {
        // "Ball|speed_3:size_2" splits here into the type "Ball" and the rest, which then sets
        // speed to 3 and size to 2.
        size_t bar = item.find('|');
        if (bar == std::string::npos) {
            ParseError(item);
            continue;
        }
        std::string_view typeName = std::string_view(item).substr(0, bar);
        std::string_view rest = std::string_view(item).substr(bar + 1);
        // Drops whatever follows a second bar. Without one, find gives npos and substr keeps the
        // whole rest.
        rest = rest.substr(0, rest.find('|'));
        if (!game.HasMiniGame(typeName)) {
            ParseError(item);
            continue;
        }
        for (std::string_view pair : SplitOn(rest, ':')) {
            // Only the first two parts count: "a_b_c" sets key "a" to "b".
            std::vector<std::string_view> parts = SplitOn(pair, '_');
            // Pairs before the bad one stay applied and those after it are skipped: "x_1:y:z_3"
            // sets x, logs the item and never reaches z. The next item is still read.
            if (parts.size() < 2) {
                ParseError(item);
                break;
            }
            game.SetMiniGameConfig(typeName, std::string(parts[0]), std::string(parts[1]));
        }
    }
}

void RCClientSetup::ApplyAdSettings() {
    RCDefaultValues* defaults = RCDefaultValues::Instance();
    std::vector<int> interstitialGaps =
        GapsFor("InterstitialRequestGaps", defaults->InterstitialRequestGaps());
    std::vector<int> rewardedGaps = GapsFor("RewardedRequestGaps", defaults->RewardedRequestGaps());

    ApplyAdUnit("AU_B", AdUnitFormat::Banner, "banner");
    ApplyAdUnit("AU_I", AdUnitFormat::Interstitial, "interstitial");
    ApplyAdUnit("AU_R", AdUnitFormat::Rewarded, "rewarded");

    // The fallback is the gap in force now, not the built-in 30: after a remote 45, an apply
    // without the key keeps 45. A gap of 0 is accepted.
    int showGap = RCManager::GetIntSetting("InterstitialShowGap", defaults->InterstitialShowGap());
    if (showGap >= 0)
        defaults->SetInterstitialShowGap(showGap);
    else
        QuillgateLogger::LogErrorFormat("InterstitialShowGap {0} is negative; keeping {1}",
                                        {showGap, defaults->InterstitialShowGap()});

    auto& ads = Quillgate::AdManager();
    ads.SetInterstitialParameters(interstitialGaps);
    ads.SetRewardedVideoParameters(rewardedGaps);
    ads.SetMopubStatus(RCManager::GetBoolSetting("IsMopubEnabled", defaults->IsMopubEnabled()));
}

// The two ids are equal while cached values are in use and can differ once a fetched configuration
// is applied. The analytics event carries both, the attribution event just the applied one.
void RCClientSetup::ReportAppliedConfiguration() {
    auto& neighbours = Quillgate::Neighbours();
    neighbours.SetQG_ConfigInCache(RCManager::InCacheConfigId());
    neighbours.SetQG_ConfigApplied(RCManager::UsingConfigId());

    heist::sdk::AnalyticsParameters tag;
    tag.Set("InCacheConfig", RCManager::InCacheConfigId());
    tag.Set("AppliedConfig", RCManager::UsingConfigId());
    tag.Set("CountryCode", neighbours.CountryCode());
    neighbours.SendAnalyticsEvent("ConfigTag", tag);

    heist::sdk::AnalyticsParameters callback;
    callback.Set("CT", RCManager::UsingConfigId());
    callback.Set("AV", engine::Application::Version());
    neighbours.SendAttributionEvent(neighbours.RemoteConfigToken(), callback);
}

} // namespace ABTRConfig
