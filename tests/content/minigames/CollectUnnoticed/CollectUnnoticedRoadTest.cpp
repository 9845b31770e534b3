// CollectUnnoticed on the level road of the main scene, headless: both shops
// come up from the level order and are won by lifting the goods while the
// owner looks away (120 a level); grabbing under his eyes is an arrest, and
// the second chance opens 2 s later.
#include "content/MiniGameContent.h"
#include "engine/extras/Haptics.h"
#include "engine/time/Time.h"
#include "game/Managers/GameDataManager.h"
#include "minigames/CollectUnnoticed/CollectUnnoticed_Minigame.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

// Runs the whole game from boot with a two-level order. Play lasts across levels: it makes a new
// scripted player for each new game and clicks through the level end popup, while Completions
// gathers one result per finished level session.
class CollectUnnoticedRoad : public ::testing::Test {
public:
    void SetUp() override {
        _h = std::make_unique<GameHarness>();
        // The order is set and the completion handler attached before Boot, so the first level
        // comes from this order and no completion is missed.
        ASSERT_TRUE(GameConfig::LevelOrderParser("\"Ja\",\"Jb\""));
        _completed = Managers::LevelManager::LevelSessionCompleted.Attach(
            [this](Managers::LevelCompletionParameters p) { Completions.push_back(p[0]); });
        _h->Boot();
    }
    void TearDown() override {
        _player.reset();
        // The event is static and the handler holds this fixture's pointer, so it must be detached
        // before the fixture goes away.
        Managers::LevelManager::LevelSessionCompleted.Detach(_completed);
        _h.reset();
    }
    // Null when no minigame is current or when the current one is of another kind, so callers test
    // the result.
    static CollectUnnoticed_Minigame* Game() {
        return dynamic_cast<CollectUnnoticed_Minigame*>(
            Managers::MiniGameSystemManager::CurrentMiniGameManager());
    }
    bool Play(bool win, const std::function<bool()>& done, double seconds = 90) {
        uint64_t instance = 0;
        int levelEndFrames = 0;
        return _h->StepUntil(
            [&] {
                if (done()) return true;
                auto* ui = GameManager::UIManager();
                auto* end = ui ? ui->_levelEndPopup.Get() : nullptr;
                // Counts the frames in a row in which the popup is open and falls back to 0 as
                // soon as it is closed.
                levelEndFrames = end && end->IsOpen() ? levelEndFrames + 1 : 0;
                // Equality makes this one click per opening, after about 2 s: with a Dt of 0.02 it
                // fires on the 100th open frame and not on the 101st.
                if (levelEndFrames == int(2.0 / EngineHarness::Dt)) end->OnNextLevelClicked();
                auto* g = Game();
                // A different instance id means another game has come up, and the old player
                // refers to the one before it.
                if (g && g->InstanceId() != instance) {
                    instance = g->InstanceId();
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

TEST_F(CollectUnnoticedRoad, BothShopsAreWonByTakingTheGoodsWhileTheOwnerLooksAway) {
    ASSERT_NE(Game(), nullptr) << "the level order's first level plays the real template";
    ASSERT_TRUE(Play(true, [&] { return Completions.size() >= 2; }));
    EXPECT_EQ(Completions, (std::vector<bool>{true, true}));
    EXPECT_EQ(Managers::GameDataManager::Score(), 2 * CollectUnnoticed_Minigame::WinScore);
}

TEST_F(CollectUnnoticedRoad, AGrabUnderTheOwnersEyesIsAnArrestAndTheSecondChanceOpensTwoSecondsLater) {
    ASSERT_NE(Game(), nullptr);
    // Drops haptics recorded earlier, so a Failure found below was played during this attempt.
    engine::Haptics::ClearRecorded();
    double caughtAt = -1;
    ASSERT_TRUE(Play(
        false,
        [&] {
            // Keeps the time of the first step on which the outcome is known; -1 means not yet
            // caught. The condition runs on every step, so without the check the time would keep
            // moving forward.
            if (caughtAt < 0 && Game() && Game()->HasOutcome()) caughtAt = engine::Time::ScaledTimeAsDouble();
            return _h->OpenSecondChance() != nullptr;
        },
        20));
    ASSERT_GE(caughtAt, 0);
    EXPECT_FALSE(Game()->Won());
    EXPECT_NEAR(engine::Time::ScaledTimeAsDouble() - caughtAt, CollectUnnoticed_Minigame::FailPopupDelay,
                0.1);
    bool failure = false;
    for (auto& call : engine::Haptics::Recorded())
        failure |= call.Pattern == engine::HapticPattern::Failure;
    EXPECT_TRUE(failure);
    // The loss is counted only after the second chance has been declined; then exactly one
    // completion, false, must arrive.
    ASSERT_TRUE(_h->PressNoThanks());
    ASSERT_TRUE(_h->StepUntil([&] { return Completions.size() == 1; }, 3));
    EXPECT_EQ(Completions, std::vector<bool>{false});
    EXPECT_EQ(Managers::GameDataManager::Score(), 0);
}

} // namespace
} // namespace heist::testing
