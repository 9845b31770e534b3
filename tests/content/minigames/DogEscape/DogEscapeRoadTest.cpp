// DogEscape on the level road of the main scene, headless on the stepped
// clock: a track won by the scripted taps (300 saved), one lost without
// them (the second-chance popup opens 2 s after the dog's attack), and the
// rewarded skin, once selected, being the thief that runs.
#include "content/minigames/DogEscape/DogEscapeScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "game/Managers/RewardedObjectManager.h"
#include "minigames/DogEscape/DogEscapeController.h"
#include "minigames/DogEscape/DogEscapeMinigameManager.h"
#include "minigames/DogEscape/MovementController.h"
#include "minigames/DogEscape/PlayerController.h"
#include "screens/Panels/GamePanelUI.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace DE = MiniGame::DogEscape_Minigame::DogEscape_Minigame_Scripts;
namespace DEC = heist::content::dogescape;

// Runs the whole game instead of the lone template and judges a play by the events the managers
// raise. The level order and both handlers must be in place before Boot, which brings up the first
// level.
class DogEscapeRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order, naming DogEscape's tracks only.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Qa\",\"Qb\""));
        // The first completion parameter is kept as the result, true for a win.
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _scored = Managers::MiniGameSystemManager::MiniGameScored.Attach(
            [this](int amount, auto) { Scored.push_back(amount); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        // These events are static and the handlers capture this fixture, so they must be detached
        // before it is destroyed or a later raise would call into a dead object.
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::MiniGameSystemManager::MiniGameScored.Detach(_scored);
        _h.reset();
    }

    // Null when there is no current minigame or when it is of another type, so callers that poll
    // test it first.
    static DE::DogEscapeMinigameManager* Game() {
        return dynamic_cast<DE::DogEscapeMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Plays the running instance's script until `done` holds.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        // Remembers which instance the script was made for. A restart brings a new id, and the
        // polling lambda then builds a new player for the new game.
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* g = Game();
                // The manager can be there before its controller and level are, so the player is
                // made only once both exist.
                if (g && g->InstanceId() != instance && g->Controller() && g->Controller()->CurrentLevel()) {
                    instance = g->InstanceId();
                    _player = std::make_unique<DEC::DogEscapeScriptedPlayer>(*g, win);
                }
                // No taps after the game has finished, while the polling goes on until the
                // condition holds.
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<DEC::DogEscapeScriptedPlayer> _player;
    // One entry for each completion event, so comparing with a one-element list also proves that
    // the event came just once.
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

// Two levels are in the order, but polling ends at the first completion, so exactly one result and
// one payment of 300 are expected.
TEST_F(DogEscapeRoad, TheFirstTrackIsWonByItsTapsAndPaysThreeHundred) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays DogEscape's own template";
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Scored, std::vector<int>{300});
    EXPECT_EQ(Managers::GameDataManager::Score(), 300);
}

TEST_F(DogEscapeRoad, WithoutTapsTheDogCatchesHimAndTheSecondChanceOpensTwoSecondsLater) {
    ASSERT_NE(Game(), nullptr);
    ASSERT_TRUE(Play(false, [&] { return Game() && Game()->Controller()->IsGameOver(); }));
    // Brackets the two-second delay: nothing may be open at 1.8 s, and the popup must come within
    // the next 0.5 s, so by about 2.3 s after the catch.
    _h->Seconds(1.8);
    EXPECT_EQ(_h->OpenSecondChance(), nullptr);
    ASSERT_TRUE(_h->StepUntil([&] { return _h->OpenSecondChance() != nullptr; }, 0.5));
    EXPECT_TRUE(Completions.empty()) << "the level is not over while the popup offers a retry";
    EXPECT_TRUE(Scored.empty());
}

TEST_F(DogEscapeRoad, WithTheRewardedSkinSelectedItsThiefIsTheOneThatRuns) {
    auto* items = GameManager::RewardedObjectManager();
    ASSERT_NE(items, nullptr);
    // Item 0 is set to Unlock first, so that item 1 is the only one of the two left as Selected.
    items->SetItemData(Managers::MiniGameTypes::DogEscape, 0, Managers::ItemStatus::Unlock);
    items->SetItemData(Managers::MiniGameTypes::DogEscape, 1, Managers::ItemStatus::Selected);
    // The running instance was booted before the selection, so the test restarts and waits for a
    // different id before it looks at the thief.
    uint64_t first = Game()->InstanceId();
    UI::Panels::GamePanelUI::RestartLevelClicked.Raise();
    ASSERT_TRUE(_h->StepUntil([&] { return Game() && Game()->InstanceId() != first; }, 3));
    // Fetched only after the restart, because a controller taken earlier would belong to the old
    // instance.
    auto* controller = Game()->Controller();
    ASSERT_TRUE(_h->StepUntil([&] { return controller->IsRunning(); }, 5));
    auto* rewarded = controller->_rewardedPlayerController.Get();
    EXPECT_EQ(controller->CurrentPlayer(), rewarded);
    EXPECT_TRUE(rewarded->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(controller->_defaultPlayerController->GetGameObject()->ActiveSelf());
    EXPECT_EQ(controller->ThiefVisualAnimator(), controller->_rewardedThiefVisualAnimator.Get());
    // Measured once the run is on: more than 10 units in half a second, so over 20 units per
    // second, shows that this thief really moves.
    float z = rewarded->MovementControl()->GetTransform()->Position().z;
    _h->Seconds(0.5);
    EXPECT_GT(rewarded->MovementControl()->GetTransform()->Position().z, z + 10.0f)
        << "the rewarded thief runs";
}

} // namespace
} // namespace heist::testing
