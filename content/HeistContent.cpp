#include "content/HeistContent.h"

#include "ads/QuillgateUtilityManager.h"
#include "content/Autoplay.h"
#include "content/CountryServiceSettings.h"
#include "content/LevelRecords.h"
#include "content/LevelWatchdog.h"
#include "content/MainScene.h"
#include "content/MiniGameContent.h"
#include "content/MiniGameScene.h"
#include "content/RewardFeatureRun.h"
#include "content/RunOutput.h"
#include "content/ads/AdLayerSetup.h"
#include "content/minigames/Boxing/BoxingSandbox.h"
#include "content/minigames/Boxing/BoxingScriptedPlayer.h"
#include "content/placeholder/PlaceholderTemplates.h"
#include "content/screens/shop/ShopHarness.h"
#include "engine/app/Application.h"
#include "engine/app/Host.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/render/Window.h"
#include "engine/time/Engine.h"
#include "game/Config/GameConfig.h"
#include "game/GameTypes.h"
#include "game/Haptics/DesktopHaptics.h"
#include "game/Level/LevelIDs.h"
#include "game/Managers/LevelManager.h"
#include "screens/ScreenTypes.h"
#include "sdks/eventlog/EventLog.h"
#include "services/Quillgate.h"
#include "services/analytics/AnalyticsNeighbours.h"
#include "services/boot/BootScene.h"
#include "services/boot/FirstLevelExit.h"
#include "services/iplocation/IPLocation.h"

#include <fmt/format.h>

#include <algorithm>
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
// The exit status of a run whose level ran over --level-timeout.
constexpr int HungLevelStatus = 3;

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
    // A minigame no kind names plays here only, all its levels in order.
    const MiniGameContent* alone = kind ? nullptr : FindHarnessMiniGameContent(cl.MiniGame);
    if (!kind && !alone) {
        std::fprintf(stderr, "heist: no minigame named \"%s\"; the names are:\n", cl.MiniGame.c_str());
        for (int i = 0; i < Managers::MiniGameTypeCount; ++i)
            std::fprintf(stderr, "  %s\n", std::string(Managers::NameOf(Managers::MiniGameTypes(i))).c_str());
        for (const std::string& name : HarnessMiniGameNames())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    MiniGameRun run;
    if (alone) {
        run.Template = alone->Template;
        for (int i = 0; i < std::max(1, alone->LevelCount); ++i)
            run.Levels.push_back(i);
        if (cl.Level >= 0) run.Levels = {cl.Level};
    } else {
        run.Kind = *kind;
        run.Levels = cl.Level >= 0 ? std::vector<int>{cl.Level} : LevelsOfKind(*kind);
    }
    // With --levels N the run ends after N level ends (quitting after the frame that ended the last).
    int goal = cl.Levels;
    auto played = std::make_shared<int>(0);
    run.OnLevelEnd = [name = cl.MiniGame, goal, played](int level, bool won) {
        WriteRunLine(fmt::format("minigame {} level {} {}", name, level, won ? "win" : "fail"));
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

// The boxing sandbox belongs to no level and has no kind: its scene alone.
// Autoplay taps until the opponent has fallen, reports it as a won level
// 1 and quits.
int RunBoxingSandbox(const engine::CommandLine& cl) {
    boxing::RegisterBoxingSandbox();
    engine::SceneManager::LoadSceneNow(boxing::SceneName);
    if (!cl.Autoplay) {
        engine::Host::Run(FrameLimit(cl, 0));
        return 0;
    }
    auto* enemy = boxing::FindSandbox().Enemy;
    if (!enemy) {
        engine::Log::Error("the boxing sandbox has no opponent");
        return 1;
    }
    boxing::BoxingScriptedPlayer player(*enemy);
    bool fell = false;
    engine::Host::Run(FrameLimit(cl, FramesPerLevelBound), [&] {
        if (fell) return;
        player.Step();
        if (!player.Done()) return;
        fell = true;
        std::printf("minigame %s level 1 win\n", boxing::SandboxName);
        std::fflush(stdout);
        engine::Engine::RequestQuit();
    });
    if (!fell) {
        engine::Log::Error("the boxing run stopped before the opponent fell");
        return 1;
    }
    return 0;
}

// The built-in order's first level, on its placeholder card for this run:
// a card waits for the tap that never comes while a shop side is open.
std::string FirstLevelOnItsCard() {
    for (const std::string& token : GameConfig::LocalLevelOrderArray()) {
        auto parsed = GameConfig::ParseLevelOrderText("\"" + token + "\"");
        if (!parsed || parsed->Levels.empty()) continue;
        auto kind = KindOfLevel(parsed->Levels.front());
        if (!kind) continue;
        TakeMiniGameContent(*kind);
        return std::string(GameMechBehaviours::Level::Enums::NameOf(parsed->Levels.front()));
    }
    return {};
}

// A shop side over the main scene (--minigame ShopHeaven or ShopHell): the
// road is one placeholder level, so the side opens over a card that waits.
int RunShop(const engine::CommandLine& cl, bool heaven) {
    screens::shop::ShopHarness harness(heaven, cl.Autoplay);
    int64_t bound = cl.Autoplay ? FramesPerLevelBound : 0;
    engine::Host::Run(FrameLimit(cl, bound), [&] { harness.Step(); });
    if (cl.Autoplay && !harness.Closed()) {
        engine::Log::Error("the shop run stopped before the room closed");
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
    if (cl.MiniGame == boxing::SandboxName) return RunBoxingSandbox(cl);
    std::optional<bool> shopSide = screens::shop::ShopRunSide(cl.MiniGame);
    std::optional<RewardFeature> feature = ParseRewardFeature(cl.MiniGame);
    if (!cl.MiniGame.empty() && !shopSide && !feature) return RunMiniGameAlone(cl);
    if (shopSide) {
        std::string level = FirstLevelOnItsCard();
        if (level.empty() || !GameConfig::LevelOrderParser("\"" + level + "\"")) {
            std::fprintf(stderr, "heist: no level to open the shop over\n");
            return 2;
        }
    }
    // The lookup addresses ship empty (we call no host off this machine);
    // the flags fill them in order. Broken settings leave the lookup without
    // services: the country then stays unknown, and the game plays on.
    CountryServiceSettings countrySettings = LoadCountryServiceSettings();
    for (const std::string& error : countrySettings.Errors)
        engine::Log::Error("country lookup settings: {0}", error);
    std::vector<std::string> refusedServices;
    Tesselark::Quillgate::IPLocation::IPLocation::SetPossibleServices(
        Tesselark::Quillgate::IPLocation::IPLocation::ServicesFromSettings(
            countrySettings.Services, cl.CountryServices, &refusedServices));
    if (!refusedServices.empty()) {
        std::fprintf(stderr,
                     "heist: country service \"%s\" refused: https, or http to this machine, and at most %zu "
                     "services\n",
                     refusedServices.front().c_str(), countrySettings.Services.size());
        return 2;
    }
    Tesselark::Quillgate::Quillgate::SetNeighbours(
        std::make_shared<Tesselark::Quillgate::AnalyticsNeighbours>());
    // The process starts in the boot scene: the services come up, remote
    // configuration is fetched (2 s at most), then the main scene loads.
    heist::services::RegisterBootScene({.MainSceneName = MainSceneName,
                                        .RemoteConfigSource = cl.RemoteConfig,
                                        .ExitOnFirstLevel = cl.ExitOnFirstLevel});
    // The first level's line, for whoever times the start-up.
    engine::Subscription firstLevel;
    if (cl.ExitOnFirstLevel)
        firstLevel = heist::services::FirstLevelExit::FirstLevelFrameEnded.Attach([] {
            auto* session = Managers::LevelManager::Session();
            if (!session) {
                WriteRunLine("first-level - -");
                return;
            }
            WriteRunLine(fmt::format("first-level {} {}",
                                     GameMechBehaviours::Level::Enums::NameOf(session->CurrentLevelID()),
                                     Managers::NameOf(session->MiniGameType())));
        });
    struct DetachFirstLevel {
        engine::Subscription& Sub;
        ~DetachFirstLevel() { heist::services::FirstLevelExit::FirstLevelFrameEnded.Detach(Sub); }
    } detachFirstLevel{firstLevel};
    engine::SceneManager::LoadSceneNow(std::string(heist::services::BootSceneName));
    // The outcome relay and the pacing, alive before the first level loads.
    QuillgateUtilityManager::Ensure();
    if (shopSide) return RunShop(cl, *shopSide);
    if (feature) return RunRewardFeature(*feature, cl);
    if (!cl.Autoplay) {
        engine::Host::Run(FrameLimit(cl, 0));
        return 0;
    }
    int goal = cl.Levels;
    int played = 0;
    Autoplay autoplay;
    LevelWatchdog watchdog(cl.LevelTimeout);
    bool hung = false;
    autoplay.OnLevelEnd = [&](const Autoplay::LevelEnd& end) {
        WriteRunLine(Autoplay::Describe(end));
        watchdog.LevelEnded();
        // Quit after this frame: its end commits the saved level first.
        if (goal > 0 && ++played >= goal) engine::Engine::RequestQuit();
    };
    // A level bound longer than the usual one stretches the run's own, so the watchdog speaks first.
    int64_t perLevel = std::max<int64_t>(FramesPerLevelBound, int64_t(cl.LevelTimeout * 60) + 60);
    engine::Host::Run(FrameLimit(cl, goal > 0 ? int64_t(goal) * perLevel : 0), [&] {
        if (hung) return;
        autoplay.Step();
        if (!watchdog.Overdue()) return;
        hung = true;
        WriteRunLine(LevelWatchdog::DescribeHungLevel());
        engine::Log::Error("a level ran over {0} game seconds; the run stops", cl.LevelTimeout);
        engine::Engine::RequestQuit();
    });
    if (hung) return HungLevelStatus;
    if (goal > 0 && played < goal) {
        engine::Log::Error("autoplay stopped after {0} of {1} levels", played, goal);
        return 1;
    }
    return 0;
}

} // namespace heist::content
