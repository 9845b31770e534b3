// StealData and StealDiamonds on the level road of the main scene, headless:
// their levels come up from the level order, the winning script downloads
// while the owner's back is turned (210 a level), and a thief who holds on
// through a look is busted and offered the second chance 2 s later.
#include "content/MiniGameContent.h"
#include "engine/extras/Haptics.h"
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/StealData/StealData_Minigame.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

// Runs the same tests over two level orders, one per set, given as the parameter. SetUp boots the
// game, Play drives it through a script, and the completion handler records each level's result.
class StealDataRoad : public ::testing::TestWithParam<const char*> {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // Comes before Boot(), which starts the road from this order.
        ASSERT_TRUE(GameConfig::LevelOrderParser(GetParam()));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        // Released first because the script works on a manager that lives inside the harness.
        _player.reset();
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    static StealData_Minigame* Game() {
        return dynamic_cast<StealData_Minigame*>(Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    // Plays whichever instance runs with the winning (or losing) script until `done`.
    bool Play(bool win, const std::function<bool()>& done, double seconds = 60) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts consecutive open frames and falls back to zero when the popup closes, so
                // each opening gets its own two second wait and a single click.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
                    // The script is looked up by game type, which lets one fixture serve both
                    // sets. If no content is found the player stays null, nothing is stepped, and
                    // the play runs into its time limit.
                    auto* content = content::FindMiniGameContent(g->GameType());
                    _player = content ? content->MakePlayer(*g, win) : nullptr;
                }
                if (g && _player && !g->IsFinished()) _player->Step();
                return false;
            },
            seconds);
    }

    std::unique_ptr<GameHarness> _h;
    std::unique_ptr<content::ScriptedPlayer> _player;
    std::vector<bool> Completions;
    engine::Subscription _completed;
};

TEST_P(StealDataRoad, BothLevelsAreWonByHoldingWhileTheOwnersBackIsTurned) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays the real template";
    ASSERT_TRUE(Play(true, [&] { return Completions.size() >= 2; }));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * StealDataVariant::WinScore);
}

TEST_P(StealDataRoad, HoldingThroughALookIsABustAndTheSecondChanceOpensTwoSecondsLater) {
    ASSERT_NE(Game(), nullptr);
    // The record outlives a single play, so an earlier failure buzz could otherwise satisfy the
    // check below.
    engine::Haptics::ClearRecorded();
    double bustedAt = -1;
    ASSERT_TRUE(Play(
        false,
        [&] {
            // Latches the first step on which the outcome is seen; later steps must not move it,
            // or the measured delay would shrink to nothing. Game() is tested because no minigame
            // may be current.
            if (bustedAt < 0 && Game() && Game()->HasOutcome()) bustedAt = engine::Time::ScaledTimeAsDouble();
            return _h->OpenSecondChance() != nullptr;
        },
        20));
    ASSERT_GE(bustedAt, 0);
    EXPECT_FALSE(Game()->Won());
    // Measured on the scaled clock with a tenth of a second either way: with a delay of 2, a bust
    // at 6.0 has to bring the popup between 7.9 and 8.1.
    EXPECT_NEAR(engine::Time::ScaledTimeAsDouble() - bustedAt, StealDataVariant::FailPopupDelay, 0.1);
    EXPECT_EQ(Managers::UIManager::ActivePopupType(),
              Managers::UIManager::PopupTypes::HeavenRewardedOptionPopup);
    bool failure = false;
    for (auto& call : engine::Haptics::Recorded())
        failure |= call.Pattern == engine::HapticPattern::Failure;
    EXPECT_TRUE(failure);
    ASSERT_TRUE(_h->PressNoThanks());
    // The level is recorded as lost only after the offer has been refused.
    ASSERT_TRUE(_h->StepUntil([&] { return Completions.size() == 1; }, 3));
    EXPECT_EQ(Completions, std::vector<bool>{false});
    EXPECT_EQ(Managers::GameDataManager::Score(), 0);
}

// The generator names each run by its position in the list, so a third order needs a name of its
// own: as written, every index but 0 is called StealDiamonds, and GoogleTest refuses duplicate
// names.
INSTANTIATE_TEST_SUITE_P(BothSets, StealDataRoad, ::testing::Values("\"Pa\",\"Pb\"", "\"AFa\",\"AFb\""),
                         [](const auto& info) { return info.index == 0 ? "StealData" : "StealDiamonds"; });

} // namespace
} // namespace heist::testing
