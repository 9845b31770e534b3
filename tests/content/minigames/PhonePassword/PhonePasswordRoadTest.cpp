// PhonePassword on the level road of the main scene, headless: the phone
// unlocked twice (the pattern drawn both ways round), its money banked.
#include "content/minigames/PhonePassword/PhonePasswordScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/PhonePassword/PhonePasswordMinigameManager.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace PP = MiniGame::PhonePassword_Minigame::PhonePassword_Scripts;
namespace PPC = heist::content::phonepassword;

TEST(PhonePasswordRoad, ThePhoneIsUnlockedOnTheRoadBothWaysRound) {
    GameHarness h;
    ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ia\""));
    std::vector<bool> completions;
    // The handler holds a reference to the local vector, so it is detached before the assertion on
    // done, which may leave the test early.
    auto completed = Managers::LevelManager::LevelSessionCompleted.Attach(
        [&](Managers::LevelCompletionParameters p) { completions.push_back(p[0]); });
    h.Boot();
    std::unique_ptr<PPC::PhonePasswordScriptedPlayer> player;
    uint64_t instance = 0;
    int runs = 0, levelEndFrames = 0;
    bool done = h.StepUntil(
        [&] {
            if (completions.size() == 2) return true;
            auto* ui = GameManager::UIManager();
            auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
            // Counts frames in a row with the popup open and falls back to zero when it closes.
            // Comparing for equality below gives one click per opening, two seconds in.
            levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
            if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
            auto* g = dynamic_cast<PP::PhonePasswordMinigameManager*>(
                Managers::MiniGameSystemManager::CurrentMiniGameManager());
            // A new instance id means the road has built another game, and a player is tied to the
            // game it was made for. Run 0 gives 0 % 2, so it draws forwards; run 1 gives 1 and
            // draws backwards.
            if (g && g->InstanceId() != instance) {
                instance = g->InstanceId();
                player = std::make_unique<PPC::PhonePasswordScriptedPlayer>(*g, runs++ % 2 == 1);
            }
            // Stops playing once the game is finished, while the loop goes on stepping frames
            // until the popup can be clicked.
            if (g && player && !g->IsFinished()) player->Step();
            return false;
        },
        90);
    player.reset();
    Managers::LevelManager::LevelSessionCompleted.Detach(completed);
    ASSERT_TRUE(done);
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * PP::PhonePasswordMinigameManager::WinScore);
}

} // namespace
} // namespace heist::testing
