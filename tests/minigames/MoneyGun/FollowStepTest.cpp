// The follow step both follow cameras share, and the camera component on it.
#include "tests/minigames/MoneyGun/MoneyGunRig.h"

#include "engine/log/Log.h"
#include "minigames/shared/FollowStep.h"

namespace heist::testing {
namespace {

using engine::Vector3;
using MiniGame::Shared::FollowType;

// Checks the step as a plain function, one call per mode, with the goal worked out as target plus
// offset.
TEST(FollowStep, EachModeStepsTowardTheTargetPlusOffset) {
    const Vector3 camera(0, 0, -10);
    const Vector3 target(4, 0, 0);
    const Vector3 offset(0, 0, -10); // the goal is (4, 0, -10)
    struct Case {
        const char* Name;
        FollowType Type;
        float Speed, Dt;
        Vector3 Expected;
    };
    // Speed 5 and 0.1 s give a share of 0.5, so lerp takes x from 0 to 2. With 1 s the share would
    // be 5 and is held at 1. A value outside the known modes must still give a usable position.
    const Case cases[] = {
        {"rigid jumps onto the goal", FollowType::Rigid, 5, 0.1f, {4, 0, -10}},
        {"lerp covers dt x speed of the way", FollowType::Lerp, 5, 0.1f, {2, 0, -10}},
        {"lerp never overshoots", FollowType::Lerp, 5, 1.0f, {4, 0, -10}},
        // Both points are 10 and 10.77 from the origin: the turn and the length share t = 0.5.
        {"slerp turns about the origin", FollowType::Slerp, 5, 0.1f,
         Vector3::Slerp({0, 0, -10}, {4, 0, -10}, 0.5f)},
        {"an unknown mode is rigid", FollowType(7), 5, 0.1f, {4, 0, -10}},
    };
    for (const Case& c : cases) {
        Vector3 got = MiniGame::Shared::FollowStep(c.Type, camera, target, offset, c.Speed, c.Dt);
        EXPECT_NEAR(got.x, c.Expected.x, 1e-4f) << c.Name;
        EXPECT_NEAR(got.y, c.Expected.y, 1e-4f) << c.Name;
        EXPECT_NEAR(got.z, c.Expected.z, 1e-4f) << c.Name;
    }
    // The slerp case above takes its expected point from the engine's own Slerp, so it would pass
    // even if that moved in a straight line. This comparison rules that out.
    Vector3 slerp = MiniGame::Shared::FollowStep(FollowType::Slerp, camera, target, offset, 5, 0.1f);
    EXPECT_NE(slerp, MiniGame::Shared::FollowStep(FollowType::Lerp, camera, target, offset, 5, 0.1f))
        << "slerp bends away from the straight line";
}

using FollowCamera = MoneyGunRig;

TEST_F(FollowCamera, TheCameraFollowsAfterTheFrameAndSaysWhenItHasNoTarget) {
    Start({100});
    auto* follow = Gun()->_cameraFollow.Get();
    follow->FollowMethod = FollowType::Rigid;
    follow->FollowOffset = Vector3(0, 1, -5);
    // The rig leaves the component off, so it has to be turned on here.
    follow->SetEnabled(true);
    Frame();
    auto* model = Gun()->CharacterModel->GetTransform();
    model->SetPosition({1, 2, 3});
    Frame();
    // The model at (1, 2, 3) plus the offset (0, 1, -5). Rigid mode does no easing, so one frame
    // is enough and the match is exact.
    EXPECT_EQ(follow->GetTransform()->Position(), Vector3(1, 3, -2));

    engine::LogCapture log;
    // No target is set, so the first frame must report that and leave the camera alone.
    auto* lonely = engine::GameObject::Create("Lonely")->AddComponent<MoneyGunCameraFollow>();
    lonely->GetTransform()->SetPosition({5, 5, 5});
    Frame();
    EXPECT_EQ(log.Count("TargetToFollow is null"), 1);
    Frames(3);
    EXPECT_EQ(lonely->GetTransform()->Position(), Vector3(5, 5, 5)) << "without a target it stays put";
}

} // namespace
} // namespace heist::testing
