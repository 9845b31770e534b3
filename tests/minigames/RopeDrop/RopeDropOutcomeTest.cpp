// What the wall does to the thief: coins leave the swing alone and play
// again on each touch; an obstacle kills him (the rig's camera plays "Die",
// the model's event opens the fail); the finish line lands him, pays 180
// and wins on the model's "Won"; the first contact holds and the rope lets
// go of him.
#include "tests/minigames/RopeDrop/RopeDropRig.h"

namespace heist::testing {
namespace {

using RopeDropOutcome = RopeDropRig;
using Type = RD::CollisionTypes;

bool RopeLetGo(engine::Rope* strand, engine::Transform* rope) {
    for (auto& a : strand->Attachments())
        if (a.Target.Get() != rope) return false;
    return true;
}

TEST_F(RopeDropOutcome, ACoinSparklesOnEveryTouchAndLeavesTheSwingAlone) {
    // Out in the swing's path, 6 below the start.
    Start({0, {{Type::Coin, -6, -4}}});
    auto* coin = Game()->CurrentLevel()->GetTransform()->GetChild(0)->GetGameObject();
    auto* sparkle = coin->GetComponent<RD::RopeDropCollision>()->_particleSystem.Get();
    Press();
    ASSERT_TRUE(StepUntil([&] { return sparkle->ActiveSelf(); }, 0.6));
    EXPECT_TRUE(Thief()->IsInteractable());
    ASSERT_TRUE(StepUntil([&] { return Thief()->TargetMovementPosition().y < -26.0f; }, 1.0));
    EXPECT_NEAR(At().y, -25.0f, 0.5f) << "the coin changed nothing in his motion";
    // Lifted back up to the coin's height, the next touch plays it again.
    sparkle->SetActive(false);
    Thief()->GetTransform()->SetPosition({0, -6, -4});
    Seconds(0.1);
    Thief()->GetTransform()->SetPosition({0, -40, -20});
    Seconds(0.1);
    Thief()->GetTransform()->SetPosition({0, -6, -4});
    Seconds(0.1);
    EXPECT_TRUE(sparkle->ActiveSelf());
}

TEST_F(RopeDropOutcome, AnObstacleKillsHimAndTheModelsDeathClipOpensTheFail) {
    Start({0, {{Type::Die, -3, 0}, {Type::FinishLine, -3, 0}}});
    Press();
    ASSERT_TRUE(StepUntil([&] { return Deaths > 0; }, 1.0));
    EXPECT_FALSE(Thief()->IsInteractable());
    EXPECT_EQ(Wins, 0) << "the finish line in the same place came second and was ignored";
    EXPECT_TRUE(RopeLetGo(Strand(), Thief()->_rope->GetTransform()));
    auto* rig = Game()->RopeCamera();
    EXPECT_EQ(rig->GetTransform()->Parent(), Game()->GetTransform()) << "the camera stays behind";
    EXPECT_TRUE(rig->_animator->Enabled());
    // He drops so that the model ends 10 below the obstacle.
    Seconds(0.6);
    EXPECT_NEAR(Thief()->GetAnimator()->Position().y, -3.0f - 10.0f, 1e-3f);
    Press();
    EXPECT_FALSE(Thief()->IsSwinging() && Thief()->IsInteractable()) << "a dead thief does not push";
    EXPECT_FALSE(_finished.has_value()) << "the fail waits for the death clip";
    Thief()->_animEventTriggerDetector->OnAnimEvent("Die");
    ASSERT_TRUE(_finished.has_value());
    EXPECT_FALSE(*_finished);
    EXPECT_EQ(Score, 0);
}

TEST_F(RopeDropOutcome, TheFinishLineLandsHimPaysAndWinsOnTheModelsWinClip) {
    Start({0, {{Type::FinishLine, -4, 0}, {Type::Die, -4, 0}}});
    Press();
    ASSERT_TRUE(StepUntil([&] { return Wins > 0; }, 1.0));
    EXPECT_EQ(Deaths, 0) << "the obstacle behind the finish came second and was ignored";
    EXPECT_EQ(Score, 180);
    EXPECT_TRUE(RopeLetGo(Strand(), Thief()->_rope->GetTransform()));
    auto* rig = Game()->RopeCamera();
    EXPECT_EQ(rig->GetTransform()->Parent(), Game()->GetTransform());
    EXPECT_FALSE(rig->_animator->Enabled());
    float y = At().y;
    Seconds(0.5);
    EXPECT_FLOAT_EQ(At().y, y) << "the descent stopped at the line";
    Seconds(1.1);
    auto cam = rig->GetTransform()->GetChild(0)->Position();
    EXPECT_NEAR((cam - RigWinPose).Magnitude(), 0.0f, 1e-3f) << "the camera reached its win pose in 1.5 s";
    // The end poses: z out to 13, then the three steps of the landing (1.84 s in all).
    Seconds(0.4);
    EXPECT_NEAR((Thief()->GetAnimator()->LocalPosition() - engine::Vector3(33.5f, 205, 10)).Magnitude(), 0.0f,
                1e-3f);
    EXPECT_FALSE(_finished.has_value()) << "the win waits for the model's win clip";
    Thief()->_animEventTriggerDetector->OnAnimEvent("Other");
    EXPECT_FALSE(_finished.has_value());
    Thief()->_animEventTriggerDetector->OnAnimEvent("Won");
    ASSERT_TRUE(_finished.has_value());
    EXPECT_TRUE(*_finished);
    Thief()->OnTriggerEnter(nullptr);
    EXPECT_EQ(Score, 180);
}

TEST_F(RopeDropOutcome, TheEndPosesRunInOrderAndOtherIndicesDoNothing) {
    Start();
    auto* model = Thief()->GetAnimator();
    Thief()->SetEndAnim(0);
    Thief()->SetEndAnim(4);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(model->LocalPosition().y, RigModelY);
    Thief()->SetEndAnim(1);
    Seconds(0.93333334 + 2 * Dt);
    EXPECT_NEAR(model->LocalPosition().x, 28.0f, 1.0f);
    Seconds(0.23333333);
    EXPECT_NEAR(model->LocalPosition().x, 31.0f, 1.0f);
    Seconds(0.7);
    EXPECT_NEAR((model->LocalPosition() - engine::Vector3(33.5f, 205, 10)).Magnitude(), 0.0f, 1e-3f);
}

TEST_F(RopeDropOutcome, DeactivationUnhooksTheThiefFromTheInput) {
    Start();
    Game()->DeActivateMiniGame();
    Press();
    EXPECT_FALSE(Thief()->IsSwinging());
}

} // namespace
} // namespace heist::testing
