#include "content/HeistContent.h"

#include "ads/QuillgateUtilityManager.h"
#include "content/Autoplay.h"
#include "content/MainScene.h"
#include "content/MiniGameContent.h"
#include "content/MiniGameScene.h"
#include "content/RewardFeatureRun.h"
#include "content/ads/AdLayerSetup.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"
#include "engine/time/Engine.h"
#include "game/GameTypes.h"
#include "game/Haptics/DesktopHaptics.h"
#include "screens/ScreenTypes.h"
#include "sdks/eventlog/EventLog.h"
#include "services/Quillgate.h"
#include "services/analytics/AnalyticsNeighbours.h"
#include "services/boot/BootScene.h"
#include "services/iplocation/IPLocation.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace heist::content {

namespace {

// Ten seconds of stepped frames, for a headless run without a goal.
constexpr int64_t DefaultHeadlessFrames = 600;
// Far more than any level needs: a stuck road ends the run instead of hanging it.
constexpr int64_t FramesPerLevelBound = 60 * 60;

// As the app always did: --frames wins; a replay runs to its journal's end;
// a headless screenshot needs two frames; other headless runs play ten seconds.
int64_t FrameLimit(const engine::CommandLine& cl, int64_t goalBound) {
    if (cl.Frames >= 0) return cl.Frames;
    if (goalBound > 0) return goalBound;
    if (engine::Host::Options().Clock != engine::ClockKind::Stepped || !cl.Replay.empty()) return -1;
    return cl.Screenshot.empty() ? DefaultHeadlessFrames : 2;
}

// Every way out of a run closes the event log, so the last line reaches the file.
struct EventLogSession {
    EventLogSession() { heist::sdks::EventLog::OpenFile(engine::Application::PersistentDataPath()); }
    ~EventLogSession() { heist::sdks::EventLog::Close(); }
    EventLogSession(const EventLogSession&) = delete;
    EventLogSession& operator=(const EventLogSession&) = delete;
};

int RunMiniGameAlone(const engine::CommandLine& cl) {
    auto kind = Managers::ParseMiniGameType(cl.MiniGame);
    if (!kind) kind = FindMiniGameKindNamed(cl.MiniGame);
    if (!kind) {
        std::fprintf(stderr, "heist: no minigame named \"%s\"; the names are:\n", cl.MiniGame.c_str());
        for (int i = 0; i < Managers::MiniGameTypeCount; ++i)
            std::fprintf(stderr, "  %s\n", std::string(Managers::NameOf(Managers::MiniGameTypes(i))).c_str());
        return 2;
    }
    MiniGameRun run;
    run.Kind = *kind;
    run.Levels = cl.Level >= 0 ? std::vector<int>{cl.Level} : LevelsOfKind(*kind);
    // With --levels N the run ends after N level ends (quitting after the frame that ended the last).
    int goal = cl.Levels;
    auto played = std::make_shared<int>(0);
    run.OnLevelEnd = [name = cl.MiniGame, goal, played](int level, bool won) {
        std::printf("minigame %s level %d %s\n", name.c_str(), level, won ? "win" : "fail");
        std::fflush(stdout);
        if (goal > 0 && ++*played >= goal) engine::Engine::RequestQuit();
    };
    int64_t goalBound = goal > 0 ? int64_t(goal) * FramesPerLevelBound : 0;
    PrepareMiniGameRun(run);
    // No boot scene here: the ad layer comes up as boot would bring it up.
    heist::content::ads::StartAdLayerWithoutBoot();
    engine::SceneManager::LoadSceneNow(MiniGameSceneName);
    if (cl.Autoplay) {
        // The harness has no level session: each level is played by its script, or its card tapped.
        Autoplay autoplay(0);
        engine::Host::Run(FrameLimit(cl, goalBound), [&] { autoplay.Step(); });
    } else {
        engine::Host::Run(FrameLimit(cl, goalBound));
    }
    if (goal > 0 && *played < goal) {
        engine::Log::Error("the minigame run stopped after {0} of {1} levels", *played, goal);
        return 1;
    }
    return 0;
}

// One reward feature over the main scene (see RewardFeatureRun.h).
int RunRewardFeature(RewardFeature feature, const engine::CommandLine& cl) {
    RewardFeatureRun run(feature, cl.Autoplay, cl.Level);
    bool done = false;
    run.OnDone = [&done](std::string_view name, int level) {
        std::printf("minigame %s level %d win\n", std::string(name).c_str(), level);
        std::fflush(stdout);
        done = true;
        engine::Engine::RequestQuit();
    };
    engine::Host::Run(FrameLimit(cl, cl.Autoplay ? FramesPerLevelBound : 0), [&] { run.Step(); });
    if (cl.Autoplay && !done) {
        engine::Log::Error("the {0} run stopped before its end", NameOf(feature));
        return 1;
    }
    return 0;
}

} // namespace

void RegisterAll() {
    heist::game::RegisterGameTypes();
    UI::RegisterScreenTypes();
    RegisterPlaceholderTemplates();
    RegisterAllMiniGameContent();
    engine::SceneManager::RegisterScene(MainSceneName, [] { BuildMainScene(); });
}

int RunGame(const engine::CommandLine& cl) {
    // Only reads: opening the log would rotate the last run away.
    if (cl.Events) return heist::sdks::EventLog::PrintLastRun(engine::Application::PersistentDataPath());
    RegisterAll();
    EventLogSession eventLog;
    // No motor on a desktop: haptics go to the log, and flash on screen in the window.
    heist::game::DesktopHaptics::Install(engine::Window::IsOpen());
    // Before the services SDK initialises: it restarts whichever ad manager is installed.
    std::string adError =
        heist::content::ads::InstallAdLayer({cl.AdFill, cl.AdScript, cl.Host.Seed, !cl.Headless});
    if (!adError.empty()) {
        std::fprintf(stderr, "heist: %s\n", adError.c_str());
        return 2;
    }
    std::optional<RewardFeature> feature = ParseRewardFeature(cl.MiniGame);
    if (!cl.MiniGame.empty() && !feature) return RunMiniGameAlone(cl);
    // The lookup addresses ship empty (we call no host off this machine);
    // the flags fill them in order.
    std::vector<std::string> refusedServices;
    Tesselark::Quillgate::IPLocation::IPLocation::SetPossibleServices(
        Tesselark::Quillgate::IPLocation::IPLocation::ServicesFromAddresses(cl.CountryServices,
                                                                            &refusedServices));
    if (!refusedServices.empty()) {
        std::fprintf(stderr, "heist: --country-service takes https, or http to this machine, not \"%s\"\n",
                     refusedServices.front().c_str());
        return 2;
    }
    Tesselark::Quillgate::Quillgate::SetNeighbours(
        std::make_shared<Tesselark::Quillgate::AnalyticsNeighbours>());
    // The process starts in the boot scene: the services come up, remote
    // configuration is fetched (2 s at most), then the main scene loads.
    heist::services::RegisterBootScene({.MainSceneName = MainSceneName,
                                        .RemoteConfigSource = cl.RemoteConfig,
                                        .ExitOnFirstLevel = cl.ExitOnFirstLevel});
    engine::SceneManager::LoadSceneNow(std::string(heist::services::BootSceneName));
    // The outcome relay and the pacing, alive before the first level loads.
    QuillgateUtilityManager::Ensure();
    if (feature) return RunRewardFeature(*feature, cl);
    if (!cl.Autoplay) {
        engine::Host::Run(FrameLimit(cl, 0));
        return 0;
    }
    int goal = cl.Levels;
    int played = 0;
    Autoplay autoplay;
    autoplay.OnLevelEnd = [&](const Autoplay::LevelEnd& end) {
        std::printf("%s\n", Autoplay::Describe(end).c_str());
        std::fflush(stdout);
        // Quit after this frame: its end commits the saved level first.
        if (goal > 0 && ++played >= goal) engine::Engine::RequestQuit();
    };
    engine::Host::Run(FrameLimit(cl, goal > 0 ? int64_t(goal) * FramesPerLevelBound : 0),
                      [&] { autoplay.Step(); });
    if (goal > 0 && played < goal) {
        engine::Log::Error("autoplay stopped after {0} of {1} levels", played, goal);
        return 1;
    }
    return 0;
}

} // namespace heist::content
