// Climb's end as the scene decides it: each outcome bound to two zones, the
// first of win and fail standing, the other and the repeats doing nothing.
#include "tests/minigames/Climb/ClimbRig.h"

#include <algorithm>

namespace heist::testing {
namespace {

using ClimbOutcome = ClimbRig;

int CountOf(const std::vector<engine::HapticPattern>& presets, engine::HapticPattern p) {
    return int(std::count(presets.begin(), presets.end(), p));
}

engine::Vector3 WirePosition(Climb_Level* level) {
    engine::GameObject* root = level->GetGameObject();
    for (int i = 0; i < root->ChildCount(); ++i)
        if (root->GetChild(i)->Name == "Wire0") return root->GetChild(i)->GetTransform()->Position();
    return {};
}

TEST_F(ClimbOutcome, AWinBoundTwiceDecidesOnceAndALaterWireDoesNothing) {
    Start();
    ASSERT_TRUE(ClimbOne(1));
    EXPECT_EQ(Game()->DecidedOutcome(), Climb_Minigame::Outcome::None);
    // Landing on the last beam meets both goal zones.
    ASSERT_TRUE(WalkToTip(-1));
    Release();
    ASSERT_TRUE(StepUntil([&] { return Game()->DecidedOutcome() != Climb_Minigame::Outcome::None; }, 2.0));
    EXPECT_EQ(Game()->DecidedOutcome(), Climb_Minigame::Outcome::Won);
    EXPECT_EQ(CountOf(Presets(), engine::HapticPattern::Success), 1);
    double wonAt = Now();
    // He lands, and takes no more touches once it is decided.
    ASSERT_TRUE(StepUntil([&] { return !Thief()->IsJumping(); }, 1.0));
    EXPECT_EQ(G()->currentHolderIndex, 2);
    Drag(0.5f);
    Frame();
    EXPECT_EQ(Thief()->Status(), MoveStatus::Idle);
    EXPECT_FALSE(Thief()->TouchEnabled());
    // Carried into the wire: both its zones call FailGame, which is ignored.
    Body()->SetPosition(WirePosition(Level()));
    ASSERT_TRUE(StepUntil([&] { return FinishedWith.has_value(); }, 3.0));
    EXPECT_TRUE(*FinishedWith);
    EXPECT_NEAR(FinishedAt - wonAt, Climb_Minigame::WinFinishDelaySeconds, 0.05);
    Seconds(3.0);
    EXPECT_EQ(Game()->DecidedOutcome(), Climb_Minigame::Outcome::Won);
    EXPECT_EQ(CountOf(Presets(), engine::HapticPattern::Failure), 0);
    EXPECT_EQ(CountOf(Presets(), engine::HapticPattern::Success), 1);
    EXPECT_TRUE(Scores.empty());
}

TEST_F(ClimbOutcome, AFailBoundTwiceDecidesOnceAndALaterGoalDoesNothing) {
    Start();
    Body()->SetPosition(WirePosition(Level()));
    ASSERT_TRUE(StepUntil([&] { return Game()->DecidedOutcome() != Climb_Minigame::Outcome::None; }, 1.0));
    double failedAt = Now();
    EXPECT_EQ(Game()->DecidedOutcome(), Climb_Minigame::Outcome::Failed);
    // The buzz comes with the popup, 2 s on.
    Seconds(Climb_Minigame::FailPopupDelaySeconds - 0.1);
    EXPECT_EQ(CountOf(Presets(), engine::HapticPattern::Failure), 0);
    EXPECT_FALSE(FinishedWith.has_value());
    // The goal reached meanwhile calls WinGame on both its zones: ignored.
    Body()->SetPosition(Hang(2));
    ASSERT_TRUE(StepUntil([&] { return FinishedWith.has_value(); }, 1.0));
    EXPECT_FALSE(*FinishedWith);
    EXPECT_NEAR(FinishedAt - failedAt, Climb_Minigame::FailPopupDelaySeconds, 0.05);
    Seconds(3.0);
    EXPECT_EQ(CountOf(Presets(), engine::HapticPattern::Failure), 1);
    EXPECT_EQ(CountOf(Presets(), engine::HapticPattern::Success), 0);
    EXPECT_EQ(Game()->DecidedOutcome(), Climb_Minigame::Outcome::Failed);
}

TEST_F(ClimbOutcome, TheOutcomesAreTheMinigamesBoundMethods) {
    Start();
    const engine::TypeInfo* type = engine::TypeRegistry::FindType("Climb_Minigame");
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindMethod("WinGame"), nullptr);
    EXPECT_NE(type->FindMethod("FailGame"), nullptr);
    EXPECT_EQ(Climb_Minigame::Instance(), Game());
    EXPECT_TRUE(Game()->IsMultitouchOn());
    EXPECT_FALSE(Game()->HasOwnRestartSystem());
    // A binding to a method the target lacks is caught.
    engine::GameObject* go = engine::GameObject::Create("BadZone");
    auto* zone = go->AddComponent<Climb_TriggerZone>();
    zone->OnThiefEntered.AddListener(engine::BoundListener{engine::Ref<engine::Object>(Game()), "Win", {}});
    EXPECT_FALSE(zone->BindingsResolve());
    EXPECT_FALSE(zone->Binds("WinGame"));
}

} // namespace
} // namespace heist::testing
