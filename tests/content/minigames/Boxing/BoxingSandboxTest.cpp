// The boxing sandbox as built: each injected tap drives a fist into the
// opponent, thirteen of them fell it once in slow motion, time runs at 1
// after the fall and when the sandbox closes during it, and the label shows
// what a player expects.
#include "content/minigames/Boxing/BoxingSandbox.h"
#include "content/minigames/Boxing/BoxingHealthLabel.h"
#include "content/minigames/Boxing/BoxingScriptedPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace heist::testing {
namespace {

namespace BX = heist::content::boxing;

class BoxingSandbox : public ::testing::Test {
public:
    void SetUp() override {
        h = std::make_unique<EngineHarness>();
        BX::RegisterBoxingSandbox();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(BX::SceneName));
        sandbox = BX::FindSandbox();
        ASSERT_NE(sandbox.Enemy, nullptr);
        ASSERT_NE(sandbox.Fists, nullptr);
        ASSERT_NE(sandbox.Scenario, nullptr);
        sandbox.Scenario->OnEnemyDied.Attach([this] { ++deaths; });
        h->Frame();
    }
    void TearDown() override { h.reset(); }

    // Plays the scripted taps until the fall is over, noting the slowest time scale seen.
    bool PlayToTheFall(BX::BoxingScriptedPlayer& player, float& slowest) {
        slowest = engine::Time::TimeScale();
        return h->StepUntil(
            [&] {
                player.Step();
                slowest = std::min(slowest, engine::Time::TimeScale());
                return player.Done();
            },
            30.0);
    }

    std::unique_ptr<EngineHarness> h;
    BX::Sandbox sandbox;
    int deaths = 0;
};

TEST_F(BoxingSandbox, ThirteenTapsFellTheOpponentOnceInSlowMotion) {
    BX::BoxingScriptedPlayer player(*sandbox.Enemy);
    float slowest = 1.0f;
    ASSERT_TRUE(PlayToTheFall(player, slowest));
    // Every tap landed: the fist's trigger reached the capsule each time.
    EXPECT_EQ(player.Taps(), 13);
    EXPECT_EQ(sandbox.Fists->Punches(), 13);
    EXPECT_EQ(sandbox.Enemy->Health(), -4);
    EXPECT_TRUE(sandbox.Enemy->Dead());
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(slowest, 0.25f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
    // The opponent lies in its fall, and the fists are taken away with no second death.
    auto* animator = sandbox.Enemy->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Death"));
    h->Seconds(1.5);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(sandbox.Enemy->Health(), -4);
    // Taps after the fall throw nothing.
    for (int i = 0; i < 3; ++i) {
        h->Tap();
        h->Seconds(0.4);
    }
    EXPECT_EQ(sandbox.Fists->Punches(), 13);
}

TEST_F(BoxingSandbox, ATapThrowsAPunchThatHitsOnceAndTheLabelFollows) {
    auto* label = sandbox.Scenario->GetComponentInChildren<BX::BoxingHealthLabel>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(label->Label.Get(), nullptr);
    EXPECT_EQ(label->Label->GetText(), "Opponent 100");
    EXPECT_TRUE(label->Hint->Enabled());
    h->Tap();
    h->Seconds(0.4);
    EXPECT_EQ(sandbox.Fists->Punches(), 1);
    EXPECT_EQ(sandbox.Enemy->Health(), 92);
    EXPECT_EQ(label->Label->GetText(), "Opponent 92");
    // The hint leaves once the player has punched.
    EXPECT_FALSE(label->Hint->Enabled());
}

TEST_F(BoxingSandbox, ClosingTheSandboxDuringTheSlowMotionRestoresTime) {
    BX::BoxingScriptedPlayer player(*sandbox.Enemy);
    ASSERT_TRUE(h->StepUntil(
        [&] {
            player.Step();
            return sandbox.Enemy->Dead();
        },
        30.0));
    player.Release();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    engine::SceneManager::RegisterScene("AfterBoxing", [] { engine::GameObject::Create("Empty"); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("AfterBoxing"));
    h->Frame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST(BoxingHealthLabel, ShowsHealthNeverBelowZeroAndKnockOutWhenFelled) {
    EXPECT_EQ(BX::BoxingHealthLabel::LabelFor(100, false), "Opponent 100");
    EXPECT_EQ(BX::BoxingHealthLabel::LabelFor(-4, false), "Opponent 0");
    EXPECT_EQ(BX::BoxingHealthLabel::LabelFor(-4, true), "K.O.!");
}

} // namespace
} // namespace heist::testing
