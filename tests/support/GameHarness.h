#pragma once
// Boots the real main scene headless: a fresh engine on the stepped clock,
// an in-memory store (optionally reopening what an earlier run committed),
// analytics up over an in-memory event log, the real ad layer over the
// simulated network (short rewarded videos) and injected touches. Tests drive
// touches and the clock and look at what a player or a service would see:
// events raised, popups open, saved values, the event log.
//
// It boots the authored content, so it links the content floor
// (heist_test_harness): only tests under tests/content/ may use it. The engine
// half alone is EngineHarness.h.
#include "ads/AdManager.h"
#include "ads/MoPubAdManager.h"
#include "content/HeistContent.h"
#include "content/MainScene.h"
#include "content/ads/AdLayerSetup.h"
#include "content/placeholder/PlaceholderMiniGame.h"
#include "engine/core/SceneManager.h"
#include "engine/store/MemoryStore.h"
#include "engine/time/Engine.h"
#include "game/Config/GameConfig.h"
#include "game/GameManager.h"
#include "game/Managers/LevelManager.h"
#include "game/Managers/MiniGameSystemManager.h"
#include "screens/Managers/UIManager.h"
#include "screens/Popups/LevelEndPopupUI.h"
#include "screens/Popups/RewardedOptionPopupUI.h"
#include "sdks/eventlog/EventLog.h"
#include "sdks/mediation/AdScript.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "services/ServicesState.h"
#include "services/analytics/AnalyticManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/InGameAnalyticsProvider.h"
#include "tests/support/EngineHarness.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace heist::testing {

class GameHarness : public EngineHarness {
public:
    explicit GameHarness(std::shared_ptr<engine::MemoryStore> disk = nullptr);
    ~GameHarness();

    // Seconds a rewarded video plays: the tests wait about two for an outcome.
    static constexpr float RewardedSeconds = 1.0f;

    // Brings the ad layer and analytics up as the boot scene would, then
    // loads the main scene: GameManager initialises and the first level starts.
    void Boot();

    // The ad layer over the simulated network, without the boot scene.
    static void StartAdLayer();

    // The network answers the next rewarded shows as scripted: "watch", "close" or "fail".
    static bool ScriptRewardedShows(const std::vector<std::string>& answers);

    static void BringUpAnalytics();

    // What reached the analytics service, in order.
    static std::vector<sdks::EventLogEntry> AnalyticsEvents();
    // An entry's parameters as text (the analytics service is sent text).
    using TextFields = std::vector<std::pair<std::string, std::string>>;
    static TextFields Fields(const sdks::EventLogEntry& entry);
    // The first rewarded ad unit of the installed ad layer; empty without one.
    static std::string RewardedUnitId();
    static std::vector<sdks::EventLogEntry> AnalyticsEventsNamed(const std::string& name);

    // The running placeholder; null between minigames.
    content::PlaceholderMiniGame* Current() const;

    // Taps the running card and steps until its level session completes.
    bool WinCurrentLevel();

    // Holds the running card until it fails (the second-chance popup opens), then lets go.
    bool FailCurrentLevel();

    // Steps until another minigame instance than the running one plays. A
    // level-end popup still waiting after two seconds is tapped on, as a player would.
    bool WaitForNextLevel();

    UI::Popups::RewardedOptionPopupUI* OpenSecondChance() const;
    bool PressWatchVideo();
    bool PressNoThanks();

    // Level number of the running session (index + 1); 0 without one.
    static int LevelNumber();

private:
    static std::shared_ptr<engine::MemoryStore> ResetGame(std::shared_ptr<engine::MemoryStore> disk);
};

// Records the level flow's events as text, in the order they are raised;
// the runner's own events in brackets.
class FlowRecorder {
public:
    FlowRecorder() {
        using L = Managers::LevelManager;
        using R = Managers::MiniGameSystemManager;
        auto mark = [this](std::string name) { return [this, name](auto&&...) { Events.push_back(name); }; };
        Hook(L::LevelDataLoaded, [this](bool restarted) {
            Events.push_back(restarted ? "LevelDataLoaded(true)" : "LevelDataLoaded(false)");
        });
        Hook(L::LevelSessionStarted, mark("LevelSessionStarted"));
        Hook(L::FrontMicroGameStarted, mark("FrontMicroGameStarted"));
        Hook(L::FrontMicroGameFinished, mark("FrontMicroGameFinished"));
        Hook(L::EndMicroGameStarted, mark("EndMicroGameStarted"));
        Hook(L::EndMicroGameFinished, mark("EndMicroGameFinished"));
        Hook(L::LevelSessionCompleted, [this](Managers::LevelCompletionParameters p) {
            Events.push_back(std::string("LevelSessionCompleted(") + (p[0] ? "true" : "false") + ")");
        });
        Hook(L::LevelRestarted, mark("LevelRestarted"));
        Hook(R::MiniGameStarted, mark("[MiniGameStarted]"));
        Hook(R::MiniGameFinished, mark("[MiniGameFinished]"));
        Hook(R::EndMicroGameFinished, mark("[EndMicroGameFinished]"));
        Hook(R::FrontMicroGameFinished, mark("[FrontMicroGameFinished]"));
    }
    ~FlowRecorder() {
        for (auto& d : _detach)
            d();
    }
    FlowRecorder(const FlowRecorder&) = delete;
    FlowRecorder& operator=(const FlowRecorder&) = delete;

    std::vector<std::string> Events;
    void Clear() { Events.clear(); }
    int Count(const std::string& name) const { return int(std::count(Events.begin(), Events.end(), name)); }

private:
    template <class E, class F> void Hook(E& event, F fn) {
        auto s = event.Attach(std::move(fn));
        _detach.push_back([&event, s] { event.Detach(s); });
    }
    std::vector<std::function<void()>> _detach;
};

} // namespace heist::testing
