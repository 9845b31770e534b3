/*
 * Adds the game to the engine harness, so that tests can play levels, script ads and read back
 * analytics. Construction clears the game's static state and registers the content; Boot then
 * starts the ad layer and analytics before it loads the main scene. The level helpers inject
 * touches or press popup buttons, and step frames until the game answers or a time limit passes.
 * The game's managers are static, so the helpers look up the current level, session and popups on
 * each call.
 */
#include "tests/support/GameHarness.h"

namespace heist::testing {

// Base classes are built before the constructor body runs, so calling ResetGame in the base's
// argument is what clears the game before the engine starts.
GameHarness::GameHarness(std::shared_ptr<engine::MemoryStore> disk)
    : EngineHarness(ResetGame(std::move(disk))) {
    content::RegisterAll();
}

// This runs before the base destructor, so the game lets go of its state while the engine still
// stands.
GameHarness::~GameHarness() {
    ResetGame(nullptr);
}

void GameHarness::Boot() {
    StartAdLayer();
    BringUpAnalytics();
    engine::SceneManager::LoadSceneNow(content::MainSceneName);
}

void GameHarness::StartAdLayer() {
    std::string error = content::ads::InstallAdLayer({});
    // On an error the ad layer isn't started, and Boot goes on without it.
    if (!error.empty()) return;
    auto schedule = sdk::mediation::SimulatedNetwork::Schedule();
    schedule.RewardedSeconds = RewardedSeconds;
    // The close time is capped at half the length of the video: with a video of 1 second it is at
    // most 0.5.
    schedule.CloseSeconds = std::min(schedule.CloseSeconds, RewardedSeconds * 0.5f);
    sdk::mediation::SimulatedNetwork::SetSchedule(schedule);
    content::ads::StartAdLayerWithoutBoot();
}

// Builds the script as text, so the answers a and b become "a","b" in the list. They are inserted
// without escaping and must not contain quotes or backslashes. If the text doesn't parse, the
// script in use stays and the result is false.
bool GameHarness::ScriptRewardedShows(const std::vector<std::string>& answers) {
    std::string json = R"({"shows":{"rewarded":[)";
    for (size_t i = 0; i < answers.size(); ++i)
        json += (i ? ",\"" : "\"") + answers[i] + "\"";
    json += "]}}";
    auto parsed = sdk::mediation::AdScript::Parse(json);
    if (!parsed.Script) return false;
    sdk::mediation::SimulatedNetwork::SetScript(*parsed.Script);
    return true;
}

void GameHarness::BringUpAnalytics() {
    AnalyticBindings::InGameAnalyticsProvider::Initialize();
    Tesselark::Quillgate::AnalyticsServices::Analytics().Initialize();
    Tesselark::Quillgate::AnalyticsServices::Analytics().EnableAnalytics();
    engine::Engine::StepFrames(2, Dt);
}

std::vector<sdks::EventLogEntry> GameHarness::AnalyticsEvents() {
    std::vector<sdks::EventLogEntry> out;
    for (auto& e : sdks::EventLog::EntriesOf("FirebaseAnalytics"))
        if (e.Call == "LogEvent") out.push_back(e);
    return out;
}

GameHarness::TextFields GameHarness::Fields(const sdks::EventLogEntry& entry) {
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

// Gives an empty text both when no ad manager is installed and when it has no rewarded unit.
std::string GameHarness::RewardedUnitId() {
    auto* ads = Tesselark::Quillgate::Production::AdManager::Installed();
    if (!ads) return {};
    return ads->FirstAdUnitId(Tesselark::Quillgate::AdUnitFormat::Rewarded).value_or("");
}

std::vector<sdks::EventLogEntry> GameHarness::AnalyticsEventsNamed(const std::string& name) {
    std::vector<sdks::EventLogEntry> out;
    for (auto& e : AnalyticsEvents())
        if (e.Name == name) out.push_back(e);
    return out;
}

// The cast gives null when no level is loaded or when it is some other kind of mini game, so
// callers have to check.
content::PlaceholderMiniGame* GameHarness::Current() const {
    return dynamic_cast<content::PlaceholderMiniGame*>(
        Managers::MiniGameSystemManager::CurrentMiniGameManager());
}

bool GameHarness::WinCurrentLevel() {
    if (!Current()) return false;
    bool completed = false;
    // The handler is attached before the tap, so a level that completes during the tap's own
    // frames isn't missed. It refers to a local variable and is therefore detached before the
    // return.
    auto s = Managers::LevelManager::LevelSessionCompleted.Attach(
        [&](Managers::LevelCompletionParameters) { completed = true; });
    Tap();
    bool ok = StepUntil([&] { return completed; }, 5.0);
    Managers::LevelManager::LevelSessionCompleted.Detach(s);
    return ok;
}

bool GameHarness::FailCurrentLevel() {
    if (!Current()) return false;
    // The touch is held until the level fails, and lifted even after a timeout so that it can't
    // leak into the next step. The level is looked up again each frame because it may be replaced
    // meanwhile.
    TouchDown();
    bool failed = StepUntil([&] { return Current() && Current()->HasFailed(); }, 5.0);
    TouchUp();
    return failed;
}

bool GameHarness::WaitForNextLevel() {
    // By instance id: a new instance may reuse the old one's memory.
    auto* before = Managers::MiniGameSystemManager::CurrentMiniGameManager();
    // With no level running the id is 0, so the first level to appear counts as the next one.
    uint64_t beforeId = before ? before->InstanceId() : 0;
    int levelEndFrames = 0;
    return StepUntil(
        [&] {
            auto* ui = GameManager::UIManager();
            auto* levelEnd = ui ? ui->_levelEndPopup.Get() : nullptr;
            // Counts the frames in a row that the popup is open and starts again at 0 once it
            // closes. At 64 frames per second the click comes on frame 128, and the exact
            // comparison makes it a single click for each opening.
            levelEndFrames = levelEnd && levelEnd->IsOpen() ? levelEndFrames + 1 : 0;
            if (levelEndFrames == int(2.0 / Dt)) levelEnd->OnNextLevelClicked();
            auto* now = Current();
            return now && now->InstanceId() != beforeId && !now->IsFinished();
        },
        10.0);
}

// Looks at the heaven popup before the hell one and returns the first that is open, or null before
// the UI exists.
UI::Popups::RewardedOptionPopupUI* GameHarness::OpenSecondChance() const {
    auto* ui = GameManager::UIManager();
    if (!ui) return nullptr;
    for (auto* p : {ui->_heavenRewardedOptionPopup.Get(), ui->_hellRewardedOptionPopup.Get()})
        if (p && p->IsOpen()) return p;
    return nullptr;
}

// The result says only that an open popup was found and its button pressed, not that a video was
// shown.
bool GameHarness::PressWatchVideo() {
    auto* p = OpenSecondChance();
    if (p) p->OnRewardedButtonClicked();
    return p != nullptr;
}

bool GameHarness::PressNoThanks() {
    auto* p = OpenSecondChance();
    if (p) p->OnNoThanksButtonClicked();
    return p != nullptr;
}

// Returns 0 when there is no session.
int GameHarness::LevelNumber() {
    auto* s = Managers::LevelManager::Session();
    return s ? s->LevelNumber() : 0;
}

// Hands the store back untouched, which lets the constructor reset the game and pass the store on
// in one expression.
std::shared_ptr<engine::MemoryStore> GameHarness::ResetGame(std::shared_ptr<engine::MemoryStore> disk) {
    GameConfig::ResetToDefaults();
    GameManager::ResetStaticState();
    heist::services::ResetServicesState();
    sdk::mediation::SimulatedNetwork::Reset();
    Tesselark::Quillgate::Production::MoPubAdManager::ResetStaticState();
    // Starts an event log in memory, so each harness reads only its own events.
    sdks::EventLog::OpenMemory();
    return disk;
}

} // namespace heist::testing
