#pragma once
// Boots the real main scene headless: a fresh engine on the stepped clock,
// an in-memory store (optionally reopening what an earlier run committed),
// analytics up over an in-memory event log, the real ad layer over the
// simulated network (short rewarded videos) and injected touches. Tests drive touches and the clock and look at what a player or a
// service would see: events raised, popups open, saved values, the event log.
//
// The support library links before the game library, so what touches game
// code is inline here (compiled into each test); the engine and SDK half
// lives in GameHarness.cpp.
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

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace heist::testing {

// The engine and SDK half: a process as fresh as a new one, the clock and touches.
class EngineHarness {
public:
    static constexpr double Dt = 1.0 / 64.0;

    // disk: what an earlier run committed (a process restart on the same store); null starts empty.
    explicit EngineHarness(std::shared_ptr<engine::MemoryStore> disk = nullptr);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Everything committed so far (this frame's writes included), for a restart.
    std::shared_ptr<engine::MemoryStore> Disk();

    void Frame();
    void Frames(int n);
    void Seconds(double seconds);
    // Steps frames until pred holds (true) or `seconds` of game time passed (false).
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0);

    // Touches on the middle of the screen, each applied by the frame it steps.
    void TouchDown();
    void TouchUp();
    void Tap();

    static void ResetEngineAndSdks();

private:
    std::shared_ptr<engine::MemoryStore> _disk;
};

class GameHarness : public EngineHarness {
public:
    explicit GameHarness(std::shared_ptr<engine::MemoryStore> disk = nullptr)
        : EngineHarness(ResetGame(std::move(disk))) {
        content::RegisterAll();
    }
    ~GameHarness() { ResetGame(nullptr); }

    // Seconds a rewarded video plays: the tests wait about two for an outcome.
    static constexpr float RewardedSeconds = 1.0f;

    // Brings the ad layer and analytics up as the boot scene would, then
    // loads the main scene: GameManager initialises and the first level starts.
    void Boot() {
        StartAdLayer();
        BringUpAnalytics();
        engine::SceneManager::LoadSceneNow(content::MainSceneName);
    }

    // The ad layer over the simulated network, without the boot scene.
    static void StartAdLayer() {
        std::string error = content::ads::InstallAdLayer({});
        if (!error.empty()) return;
        auto schedule = sdk::mediation::SimulatedNetwork::Schedule();
        schedule.RewardedSeconds = RewardedSeconds;
        schedule.CloseSeconds = std::min(schedule.CloseSeconds, RewardedSeconds * 0.5f);
        sdk::mediation::SimulatedNetwork::SetSchedule(schedule);
        content::ads::StartAdLayerWithoutBoot();
    }

    // The network answers the next rewarded shows as scripted: "watch", "close" or "fail".
    static bool ScriptRewardedShows(const std::vector<std::string>& answers) {
        std::string json = R"({"shows":{"rewarded":[)";
        for (size_t i = 0; i < answers.size(); ++i)
            json += (i ? ",\"" : "\"") + answers[i] + "\"";
        json += "]}}";
        auto parsed = sdk::mediation::AdScript::Parse(json);
        if (!parsed.Script) return false;
        sdk::mediation::SimulatedNetwork::SetScript(*parsed.Script);
        return true;
    }

    static void BringUpAnalytics() {
        AnalyticBindings::InGameAnalyticsProvider::Initialize();
        Tesselark::Quillgate::AnalyticsServices::Analytics().Initialize();
        Tesselark::Quillgate::AnalyticsServices::Analytics().EnableAnalytics();
        engine::Engine::StepFrames(2, Dt);
    }

    // What reached the analytics service, in order.
    static std::vector<sdks::EventLogEntry> AnalyticsEvents() {
        std::vector<sdks::EventLogEntry> out;
        for (auto& e : sdks::EventLog::EntriesOf("FirebaseAnalytics"))
            if (e.Call == "LogEvent") out.push_back(e);
        return out;
    }
    // An entry's parameters as text (the analytics service is sent text).
    using TextFields = std::vector<std::pair<std::string, std::string>>;
    static TextFields Fields(const sdks::EventLogEntry& entry) {
        TextFields out;
        for (auto& [key, value] : entry.Parameters)
            out.emplace_back(key, std::visit(
                                      [](const auto& v) -> std::string {
                                          using V = std::decay_t<decltype(v)>;
                                          if constexpr (std::is_same_v<V, std::monostate>)
                                              return "<null>";
                                          else if constexpr (std::is_same_v<V, bool>)
                                              return v ? "true" : "false";
                                          else if constexpr (std::is_same_v<V, std::string>)
                                              return v;
                                          else
                                              return std::to_string(v);
                                      },
                                      value));
        return out;
    }
    // The first rewarded ad unit of the installed ad layer; empty without one.
    static std::string RewardedUnitId() {
        auto* ads = Tesselark::Quillgate::Production::AdManager::Installed();
        if (!ads) return {};
        return ads->FirstAdUnitId(Tesselark::Quillgate::AdUnitFormat::Rewarded).value_or("");
    }
    static std::vector<sdks::EventLogEntry> AnalyticsEventsNamed(const std::string& name) {
        std::vector<sdks::EventLogEntry> out;
        for (auto& e : AnalyticsEvents())
            if (e.Name == name) out.push_back(e);
        return out;
    }

    // The running placeholder; null between minigames.
    content::PlaceholderMiniGame* Current() const {
        return dynamic_cast<content::PlaceholderMiniGame*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }

    // Taps the running card and steps until its level session completes.
    bool WinCurrentLevel() {
        if (!Current()) return false;
        bool completed = false;
        auto s = Managers::LevelManager::LevelSessionCompleted.Attach(
            [&](Managers::LevelCompletionParameters) { completed = true; });
        Tap();
        bool ok = StepUntil([&] { return completed; }, 5.0);
        Managers::LevelManager::LevelSessionCompleted.Detach(s);
        return ok;
    }

    // Holds the running card until it fails (the second-chance popup opens), then lets go.
    bool FailCurrentLevel() {
        if (!Current()) return false;
        TouchDown();
        bool failed = StepUntil([&] { return Current() && Current()->HasFailed(); }, 5.0);
        TouchUp();
        return failed;
    }

    // Steps until another minigame instance than the running one plays. A
    // level-end popup still waiting after two seconds is tapped on, as a player would.
    bool WaitForNextLevel() {
        // By instance id: a new instance may reuse the old one's memory.
        auto* before = Managers::MiniGameSystemManager::CurrentMiniGameManager();
        uint64_t beforeId = before ? before->InstanceId() : 0;
        int levelEndFrames = 0;
        return StepUntil(
            [&] {
                auto* ui = GameManager::UIManager();
                auto* levelEnd = ui ? ui->_levelEndPopup.Get() : nullptr;
                levelEndFrames = levelEnd && levelEnd->IsOpen() ? levelEndFrames + 1 : 0;
                if (levelEndFrames == int(2.0 / Dt)) levelEnd->OnNextLevelClicked();
                auto* now = Current();
                return now && now->InstanceId() != beforeId && !now->IsFinished();
            },
            10.0);
    }

    UI::Popups::RewardedOptionPopupUI* OpenSecondChance() const {
        auto* ui = GameManager::UIManager();
        if (!ui) return nullptr;
        for (auto* p : {ui->_heavenRewardedOptionPopup.Get(), ui->_hellRewardedOptionPopup.Get()})
            if (p && p->IsOpen()) return p;
        return nullptr;
    }
    bool PressWatchVideo() {
        auto* p = OpenSecondChance();
        if (p) p->OnRewardedButtonClicked();
        return p != nullptr;
    }
    bool PressNoThanks() {
        auto* p = OpenSecondChance();
        if (p) p->OnNoThanksButtonClicked();
        return p != nullptr;
    }

    // Level number of the running session (index + 1); 0 without one.
    static int LevelNumber() {
        auto* s = Managers::LevelManager::Session();
        return s ? s->LevelNumber() : 0;
    }

private:
    static std::shared_ptr<engine::MemoryStore> ResetGame(std::shared_ptr<engine::MemoryStore> disk) {
        GameConfig::ResetToDefaults();
        GameManager::ResetStaticState();
        heist::services::ResetServicesState();
        sdk::mediation::SimulatedNetwork::Reset();
        Tesselark::Quillgate::Production::MoPubAdManager::ResetStaticState();
        sdks::EventLog::OpenMemory();
        return disk;
    }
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
