// CableConnection on the level road of the main scene, headless on the
// stepped clock: both levels (the van, then the box) played to their wins
// by the scripted finger, each paying its level's money once, the hint
// over the cables leaving at the first join.
#include "content/minigames/CableConnection/CableConnectionLevelFile.h"
#include "content/minigames/CableConnection/CableConnectionScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/CableConnection/CableConnectionMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace CCC = heist::content::cableconnection;

// Keeps what the two static events report in the order they fire, so a test can compare the
// endings and payments of a whole run in one go.
class CableConnectionRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order, naming CableConnection's levels only.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"La\",\"Lb\""));
        // Both events are attached before Boot, so nothing raised while the game starts up is
        // missed. The level order is set before Boot as well, for the first level to come from it.
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _scored = Managers::MiniGameSystemManager::MiniGameScored.Attach(
            [this](int amount, auto) { Scored.push_back(amount); });
        _h->Boot();
    }
    void TearDown() override {
        // The player was built on a manager that lives in the harness's game, so it goes before
        // the harness does. The handlers capture this fixture, and static events outlive it, so
        // they must be detached here.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        Managers::MiniGameSystemManager::MiniGameScored.Detach(_scored);
        _h.reset();
    }

    // Gives null both when no minigame is current and when the current one is of another type, as
    // can happen between levels, so callers check it each frame.
    static ::CableConnection::CableConnectionMinigameManager* Game() {
        return dynamic_cast<::CableConnection::CableConnectionMinigameManager*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<CCC::CableConnectionScriptedPlayer> _player;
    std::vector<bool> Completions;
    std::vector<int> Scored;
    engine::Subscription _completed, _scored;
};

TEST_F(CableConnectionRoad, BothLevelsAreWonByPryingAndJoiningEveryPair) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays CableConnection's own template";
    uint64_t instance = 0;
    int hintShown = 0, hintAfterAJoin = 0;
    ASSERT_TRUE(_h->StepUntil(
        [&] {
            // Checked before the game is touched, so the run ends on the frame after the second
            // completion without playing on.
            if (Completions.size() == 2) return true;
            auto* g = Game();
            if (auto* level = g ? g->CurrentLevel() : nullptr) {
                // The hint is found by object names. Renaming either object would leave hintShown
                // at 0 and fail the check after the run.
                auto* harness = level->GetTransform()->Find("Harness");
                auto* hint = harness ? harness->Find("Hint") : nullptr;
                if (hint && hint->GetGameObject()->ActiveSelf()) {
                    ++hintShown;
                    if (g->Score() > 0) ++hintAfterAJoin;
                }
            }
            // The van and the box are told apart by instance id, since a new manager could reuse
            // an old one's address. A new player also waits until that manager has a level to
            // play.
            if (g && g->InstanceId() != instance && g->CurrentLevel()) {
                instance = g->InstanceId();
                _player = std::make_unique<CCC::CableConnectionScriptedPlayer>(*g);
            }
            if (g && _player && !g->IsFinished()) _player->Step();
            return false;
        },
        60));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_GT(hintShown, 0) << "the hint over the cables showed in the second part";
    EXPECT_EQ(hintAfterAJoin, 0) << "and left at the first join";
    int car = CCC::Levels()[0].GainedScore, box = CCC::Levels()[1].GainedScore;
    // Comparing the whole list catches a second payment for one level, a missing one, and the two
    // in the wrong order.
    EXPECT_EQ(Scored, (std::vector<int>{car, box}));
    EXPECT_EQ(Managers::GameDataManager::Score(), car + box);
}

} // namespace
} // namespace heist::testing
