// ThiefRunner on the level road of the main scene, headless on the stepped
// clock: a street won, and the next street of the road played next.
#include "content/minigames/ThiefRunner/ThiefRunnerScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/ThiefRunner/ThiefRunner_Gameplay.h"
#include "minigames/ThiefRunner/ThiefRunner_Manager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace TRC = heist::content::thiefrunner;

// Plays ThiefRunner inside the whole booted game. SetUp already boots it, so a test begins with
// the first street current and steps on with Play and WaitForNextInstance.
class ThiefRunnerRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Remote configuration's level order, naming ThiefRunner's streets only.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ga\",\"Gb\""));
        // Attached before booting so that the first session's result cannot be missed.
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        // The event is static and the listener captures this fixture, so it must not stay attached
        // after the test.
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }

    static ThiefRunner_Manager* Game() {
        return dynamic_cast<ThiefRunner_Manager*>(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        uint64_t instance = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* g = Game();
                // A manager with a new id gets a new player, because the old one refers to the
                // manager it was built from.
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    _player = std::make_unique<TRC::ThiefRunnerScriptedPlayer>(*g, win);
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }
    // Waits for the level end popup, presses on to the next level and returns true once another,
    // unfinished manager is current. It steps no player, so the new street is left unplayed.
    bool WaitForNextInstance() {
        uint64_t before = Game() ? Game()->InstanceId() : 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts frames in a row with the popup open; a closed or absent popup sets the
                // count back to zero.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality makes this one press per opening, two seconds in. With a step of 1/64 s
                // it would fall on frame 128.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                return Game() && Game()->InstanceId() != before && !Game()->IsFinished();
            },
            10);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<TRC::ThiefRunnerScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_F(ThiefRunnerRoad, AStreetIsWonPastTheOfficersAndTheRoadGoesOnToTheNextStreet) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays ThiefRunner's own template";
    ASSERT_TRUE(Play(true, [&] { return !Completions.empty(); }));
    EXPECT_EQ(Completions, std::vector<bool>{true});
    EXPECT_EQ(Managers::GameDataManager::Score(), ThiefRunner_Manager::WinScore);
    ASSERT_TRUE(WaitForNextInstance());
    // The level number counts from 1 and the street index from 0, so the second entry of the order
    // gives 2 and 1.
    EXPECT_EQ(GameHarness::LevelNumber(), 2);
    EXPECT_EQ(Game()->Gameplay()->CurrentLevelIndex(), 1);
}

} // namespace
} // namespace heist::testing
