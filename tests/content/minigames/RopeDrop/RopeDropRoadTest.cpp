// RopeDrop on the level road of the main scene, headless on the stepped
// clock: each level won by its scripted holds (180 saved each), and one
// lost by tapping into the first obstacle, where the second-chance popup
// opens once the death clip has played.
#include "content/minigames/RopeDrop/RopeDropScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/RopeDrop/RopeDropCharacter.h"
#include "minigames/RopeDrop/RopeDropMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace RDC = heist::content::ropedrop;

class RopeDropRoad : public ::testing::Test {
public:
    // Both handlers are attached before Boot, so a result published from the first frame on is
    // recorded. The level order is set first as well, because Boot starts the road with it.
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order, naming RopeDrop's levels only.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ta\",\"Tb\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _scored = Managers::MiniGameSystemManager::MiniGameScored.Attach(
            [this](int amount, auto) { Scored.push_back(amount); });
        _h->Boot();
    }
    // The player was built on a manager of the running game, so it goes before the harness. The
    // handlers capture this and sit on static events; without Detach they would outlive the
    // fixture and write into freed vectors.
    void TearDown() override {
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::MiniGameSystemManager::MiniGameScored.Detach(_scored);
        _h.reset();
    }

    static ::RopeDrop::RopeDropMinigameManager* Game() {
        return dynamic_cast<::RopeDrop::RopeDropMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                // Checked before the step, so the player gives no further input once the condition
                // holds.
                if (done()) return true;
                auto* g = Game();
                // A changed id means the road has moved on to another game, which needs a player
                // of its own. Waiting for CurrentLevel keeps a player from being built on a
                // manager that has no level yet.
                if (g && g->InstanceId() != instance && g->CurrentLevel()) {
                    instance = g->InstanceId();
                    _player = std::make_unique<RDC::RopeDropScriptedPlayer>(*g, win);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<RDC::RopeDropScriptedPlayer> _player;
    // The handlers append in the order the road reports, so comparing whole vectors also catches
    // an extra or missing result.
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

TEST_F(RopeDropRoad, BothLevelsAreWonByTheirHoldsAndPayOneHundredEighty) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays RopeDrop's own template";
    ASSERT_TRUE(Play(true, [&] { return Completions.size() == 2; }));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Scored, (std::vector<int>{180, 180}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 360);
}

TEST_F(RopeDropRoad, TappingIntoTheFirstObstacleOpensTheSecondChanceAfterTheDeathClip) {
    ASSERT_NE(Game(), nullptr);
    // The character ceasing to be interactable marks the hit. The null checks come first because
    // the condition is also asked while there may be no manager or character.
    ASSERT_TRUE(
        Play(false, [&] { return Game() && Game()->Character() && !Game()->Character()->IsInteractable(); }));
    EXPECT_EQ(_h->OpenSecondChance(), nullptr) << "the popup waits for the death clip";
    ASSERT_TRUE(_h->StepUntil([&] { return _h->OpenSecondChance() != nullptr; }, 2.0));
    // While the second chance is on offer the level is undecided, so neither a loss nor a score
    // may have been reported.
    EXPECT_TRUE(Completions.empty());
    EXPECT_TRUE(Scored.empty());
}

} // namespace
} // namespace heist::testing
