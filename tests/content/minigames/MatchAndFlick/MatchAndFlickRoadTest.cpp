// MatchAndFlick on the level road of the main scene, headless: the range
// won on two levels with the pay banked once each, and a lost game opening
// the second chance.
#include "content/minigames/MatchAndFlick/MatchAndFlickScriptedPlayer.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/MatchAndFlick/MatchAndFlickMinigameManager.h"
#include "tests/content/minigames/MiniGameRoadFixture.h"

namespace heist::testing {
namespace {

namespace MF = MiniGame::MatchAndFlick_Minigame::MatchAndFlick_Scripts;
namespace MFC = heist::content::matchandflick;

// The road fixture builds each player from the game alone, so this type fixes the Lose argument
// behind a one-argument constructor.
class LosingFlicker : public MFC::MatchAndFlickScriptedPlayer {
public:
    explicit LosingFlicker(MF::MatchAndFlickMinigameManager& game)
        : MatchAndFlickScriptedPlayer(game, Lose) {}
};

// Each quoted entry is one level. Repeating the same entry makes the second level play this
// minigame again.
constexpr const char* TwoLevels = "\"AGa\",\"AGa\"";

class MatchAndFlickRoad
    : public MiniGameRoadFixture<MF::MatchAndFlickMinigameManager, MFC::MatchAndFlickScriptedPlayer> {};

TEST_F(MatchAndFlickRoad, TheRangeIsWonOnBothLevels) {
    BootOn(TwoLevels);
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays the range's own template";
    // PlayUntil also presses the level-end popup's next button, so a second completion proves the
    // road moved on after the first win.
    ASSERT_TRUE(PlayUntil([&] { return Completions.size() == 2; }, 120));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    // Exact equality catches a win paid twice as well as one not paid.
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * MF::MatchAndFlickMinigameManager::WinScore);
}

class MatchAndFlickLostRoad : public MiniGameRoadFixture<MF::MatchAndFlickMinigameManager, LosingFlicker> {};

TEST_F(MatchAndFlickLostRoad, RunningOutOfMatchesOpensTheSecondChance) {
    BootOn(TwoLevels);
    ASSERT_TRUE(PlayUntil([&] { return _h->OpenSecondChance() != nullptr; }, 60));
    EXPECT_TRUE(Completions.empty()) << "the level waits for the player's choice";
    // The popup has to come from an empty supply, not from some other way of losing.
    EXPECT_EQ(Game()->Controller()->RemainShoots(), 0);
    ASSERT_TRUE(_h->PressNoThanks());
    // StepUntil only advances the harness. From here no scripted player acts and no next button is
    // pressed, so the refusal alone must end the level.
    ASSERT_TRUE(_h->StepUntil([&] { return !Completions.empty(); }, 5.0));
    EXPECT_EQ(Completions, std::vector<bool>{false});
    EXPECT_EQ(Managers::GameDataManager::Score(), 0);
}

} // namespace
} // namespace heist::testing
