// DrawEscape on the level road of the main scene, headless on the stepped
// clock: a level won by drawing, a level lost through the second chance,
// and a failure taken back by the rewarded retry.
#include "content/minigames/DrawEscape/DrawEscapeScriptedPlayer.h"
#include "engine/extras/Haptics.h"
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/DrawEscape/DrawEscapeLevelManager.h"
#include "minigames/DrawEscape/DrawEscapeMinigameManager.h"
#include "minigames/DrawEscape/DrawEscapeThiefBehaviour.h"
#include "sdks/mediation/SimulatedNetwork.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace DE = MiniGame::DrawEscape_Minigame::DrawEscape_Scripts;
namespace DEC = heist::content::drawescape;

// Runs the whole game rather than one scene: Play and WaitForNextInstance step the harness clock,
// while two static events write into Completions and Restarts. Completions holds one win flag per
// finished level session, in order, so a test can tell how far along the road it is from the
// vector's size.
class DrawEscapeRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order, naming DrawEscape's levels only.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Xa\",\"Xb\",\"Xc\",\"Xd\""));
        // Attached before Boot, so a session that ends or restarts at any point of the run is
        // counted.
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _restarted = Managers::LevelManager::LevelRestarted.Attach([this] { ++Restarts; });
        _h->Boot();
    }
    // The handlers capture this and the events are static, so both must be detached before the
    // fixture goes. The scripted player is built on a manager of the running game and is dropped
    // before the harness.
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::LevelManager::LevelRestarted.Detach(_restarted);
        _h.reset();
    }

    // Looked up afresh on each call because the road replaces the manager from level to level and
    // on a retry. Null when no minigame runs or the current one is of another type.
    static DE::DrawEscapeMinigameManager* Game() {
        return dynamic_cast<DE::DrawEscapeMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    static DE::DrawEscapeThiefBehaviour* Thief() {
        auto* g = Game();
        return g && g->CurrentLevel() ? g->CurrentLevel()->ThiefBehaviour.Get() : nullptr;
    }
    // Plays the running instance's script until `done` holds.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* g = Game();
                // A script is bound to one manager, so a changed id calls for a new one. The wait
                // for CurrentLevel keeps it from being built before there is a level to play.
                if (g && g->InstanceId() != instance && g->CurrentLevel()) {
                    instance = g->InstanceId();
                    _player = std::make_unique<DEC::DrawEscapeScriptedPlayer>(*g, win);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }
    // Steps until another DrawEscape instance plays; taps a level-end popup that waits too long.
    bool WaitForNextInstance() {
        uint64_t before = Game() ? Game()->InstanceId() : 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts frames in a row with the popup open; a closed or absent popup sets it
                // back to 0.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality, not at least, makes this a single tap per opening, after two seconds'
                // worth of frames.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                return Game() && Game()->InstanceId() != before && !Game()->IsFinished();
            },
            10);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<DEC::DrawEscapeScriptedPlayer> _player;
    std::vector<bool> Completions;
    int Restarts = 0;
    engine::Subscription _completed, _restarted;
};

TEST_F(DrawEscapeRoad, ALevelIsWonByDrawingTheWayOut) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays DrawEscape's own template";
    EXPECT_EQ(GameHarness::LevelNumber(), 1);
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Managers::GameDataManager::Score(), DE::DrawEscapeMinigameManager::WinScore);
    ASSERT_TRUE(WaitForNextInstance());
    EXPECT_EQ(GameHarness::LevelNumber(), 2);
}

TEST_F(DrawEscapeRoad, ALevelIsLostThroughTheSecondChance) {
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    ASSERT_TRUE(WaitForNextInstance()); // Xb: a police in the first room
    // The win just played may have left records of its own; only haptics from here on may count.
    engine::Haptics::ClearRecorded();
    ASSERT_TRUE(Play(
        false, [&] { return _h->OpenSecondChance() != nullptr; }, 20));
    ASSERT_TRUE(Thief()->IsCaught);
    EXPECT_EQ(Managers::UIManager::ActivePopupType(),
              Managers::UIManager::PopupTypes::HeavenRewardedOptionPopup);
    bool failure = false;
    for (auto& call : engine::Haptics::Recorded())
        failure |= call.Pattern == engine::HapticPattern::Failure;
    EXPECT_TRUE(failure) << "a capture plays the Failure haptic";
    // Drawing slows the time scale, so a capture in the middle of a stroke has to bring it back to
    // 1.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(_h->PressNoThanks());
    // The first level's win is already entry 0, so the loss shows as size 2.
    ASSERT_TRUE(_h->StepUntil([&] { return Completions.size() == 2; }, 3));
    EXPECT_EQ(Completions, (std::vector<bool>{true, false}));
    EXPECT_EQ(Managers::GameDataManager::Score(), DE::DrawEscapeMinigameManager::WinScore)
        << "a lost level earns nothing";
}

TEST_F(DrawEscapeRoad, ACaptureTakenBackByTheRewardedRetryIsWonOnTheSecondTry) {
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    ASSERT_TRUE(WaitForNextInstance());
    // Level number and manager type stay the same on a retry; only the id tells the new instance
    // from the caught one.
    uint64_t caughtInstance = Game()->InstanceId();
    ASSERT_TRUE(Play(
        false, [&] { return _h->OpenSecondChance() != nullptr; }, 20));
    ASSERT_TRUE(_h->PressWatchVideo());
    EXPECT_EQ(sdk::mediation::SimulatedNetwork::ShowCount(sdk::mediation::AdFormat::Rewarded), 1);
    ASSERT_TRUE(_h->StepUntil([&] { return Game() && Game()->InstanceId() != caughtInstance; }, 10))
        << "the retry plays the level afresh";
    EXPECT_EQ(Restarts, 1);
    EXPECT_FALSE(Thief()->IsCaught);
    // Size 2 also shows that the capture taken back was not reported: a loss would have been entry
    // 1, giving true, false here.
    ASSERT_TRUE(Play(true, [&] { return Completions.size() == 2; }));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * DE::DrawEscapeMinigameManager::WinScore);
}

} // namespace
} // namespace heist::testing
