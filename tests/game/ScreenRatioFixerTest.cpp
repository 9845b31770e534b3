// Camera fitting by screen class: the exact native size picks the class,
// a lowered render size does not change it, and missing records fall back.
#include "game/ScreenFitting/ScreenRatioFixer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/detail/ScreenAccess.h"
#include "game/ScreenFitting/CameraMovement.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

using heist::testing::EngineHarness;

namespace {

// The old screen values are read when the fixture is built and put back in TearDown, because the
// screen's state is shared by the tests in this binary and each case here restarts it with another
// size.
class ScreenFittingTest : public ::testing::Test {
protected:
    EngineHarness H;
    int OldW = engine::Screen::NativeWidth(), OldH = engine::Screen::NativeHeight();
    float OldDpi = engine::Screen::Dpi();
    void TearDown() override { engine::ScreenAccess::Start(OldW, OldH, OldDpi); }

    engine::Camera* Camera = nullptr;
    ScreenRatioFixer* Fixer = nullptr;

    // The three fields of view must stay different from one another, since Fitted tells the
    // records apart by them alone.
    void SetUp() override {
        auto* object = engine::GameObject::Create("MiniGameCamera");
        Camera = object->AddComponent<engine::Camera>();
        Fixer = object->AddComponent<ScreenRatioFixer>();
        Fixer->DeviceScreenConfigures = {
            {IphoneAspectRatios::Default, engine::Vector3(0, 10, -10), 60.0f},
            {IphoneAspectRatios::IphoneXXsXrXsMax, engine::Vector3(0, 12, -12), 68.0f},
            {IphoneAspectRatios::AllIpads, engine::Vector3(0, 9, -8), 52.0f},
        };
    }
    // Works backwards from the camera to the record that was applied. Exact comparison of floats
    // is fine because the value is expected to be the record's own, not a computed one. The -1
    // matches no class, so an untouched camera fails the check.
    IphoneAspectRatios Fitted() const {
        for (auto& r : Fixer->DeviceScreenConfigures)
            if (r.FieldOfView == Camera->FieldOfView) return r.Devices;
        return IphoneAspectRatios(-1);
    }
};

TEST_F(ScreenFittingTest, TheNativeSizePicksTheClass) {
    struct Case {
        int W, H;
        IphoneAspectRatios Class;
    };
    // 1080x2340 shows that the size counts and not the shape: its ratio of about 0.4615 is almost
    // that of 1125x2436, about 0.4618, yet it gets Default.
    const Case cases[] = {
        {1080, 1920, IphoneAspectRatios::Default},         {1125, 2436, IphoneAspectRatios::IphoneXXsXrXsMax},
        {828, 1792, IphoneAspectRatios::IphoneXXsXrXsMax}, {1242, 2688, IphoneAspectRatios::IphoneXXsXrXsMax},
        {1536, 2048, IphoneAspectRatios::AllIpads},        {2048, 2732, IphoneAspectRatios::AllIpads},
        {1668, 2234, IphoneAspectRatios::AllIpads},        {1080, 2340, IphoneAspectRatios::Default},
        {2436, 1125, IphoneAspectRatios::Default}, // landscape is not in the table
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H));
        engine::ScreenAccess::Start(c.W, c.H, 96.0f);
        Fixer->Run();
        EXPECT_EQ(Fitted(), c.Class);
        for (auto& r : Fixer->DeviceScreenConfigures) {
            if (r.Devices == c.Class) {
                // The field of view has already named the record; this makes sure that the
                // position came from the same one.
                EXPECT_EQ(Camera->GetTransform()->Position(), r.CameraPosition);
            }
        }
    }
}

TEST_F(ScreenFittingTest, ALoweredRenderSizeKeepsTheDeviceClass) {
    engine::ScreenAccess::Start(1125, 2436, 96.0f);
    // About half of 1125x2436, and a size in no class of its own. An assertion is used because a
    // refused change would leave the test proving nothing.
    ASSERT_TRUE(engine::Screen::SetResolution(562, 1218, true));
    Fixer->Run();
    EXPECT_EQ(Fitted(), IphoneAspectRatios::IphoneXXsXrXsMax);
}

TEST_F(ScreenFittingTest, AClassWithoutARecordUsesDefaultAndWithoutDefaultNothingChanges) {
    engine::ScreenAccess::Start(1536, 2048, 96.0f);
    // SetUp puts the iPad record last, so this removes exactly that one and leaves Default to fall
    // back on.
    Fixer->DeviceScreenConfigures.pop_back(); // no iPad record
    Fixer->Run();
    EXPECT_EQ(Fitted(), IphoneAspectRatios::Default);

    // Values found in no record, so any write by the fixer would show.
    Camera->FieldOfView = 33.0f;
    Camera->GetTransform()->SetPosition(engine::Vector3(1, 2, 3));
    Fixer->DeviceScreenConfigures = {{IphoneAspectRatios::AllIpads, engine::Vector3(0, 9, -8), 52.0f}};
    engine::ScreenAccess::Start(1080, 1920, 96.0f);
    Fixer->Run();
    EXPECT_EQ(Camera->FieldOfView, 33.0f);
    EXPECT_EQ(Camera->GetTransform()->Position(), engine::Vector3(1, 2, 3));
}

// Two checks, at 0.1 s and 0.25 s, pin the tween down: it must be under way at the first and have
// arrived at the second.
TEST_F(ScreenFittingTest, CameraMovementTweensTheOrthographicSizeToTheTilesOnScreen) {
    engine::ScreenAccess::Start(1080, 1920, 96.0f);
    auto* object = engine::GameObject::Create("Board");
    auto* cam = object->AddComponent<engine::Camera>();
    cam->Orthographic = true;
    cam->OrthographicSize = 7.0f;
    auto* movement = object->AddComponent<CameraMovement>();
    movement->ChangeSize(5);
    H.Seconds(0.1);
    EXPECT_GT(cam->OrthographicSize, 7.0f);
    EXPECT_LT(cam->OrthographicSize, 11.5f);
    H.Seconds(0.15);
    EXPECT_FLOAT_EQ(cam->OrthographicSize, 11.5f);
    movement->ChangeSize(10);
    H.Seconds(0.1);
    // Called while the size is still on its way to 15. If the earlier tween kept running, the two
    // would write the same field and the size might not settle at 7.
    movement->ChangeSize(0); // replaces the running tween
    H.Seconds(0.3);
    EXPECT_FLOAT_EQ(cam->OrthographicSize, 7.0f);
    movement->ChangeSize(10);
    H.Seconds(0.3);
    EXPECT_FLOAT_EQ(cam->OrthographicSize, 15.0f);
}

// The result stays between 7 and 15: five tiles give 11.5, inside the range, ten reach the upper
// end and a negative count gives the lower end.
TEST(CameraMovementTest, TargetSizeClampsToTheRange) {
    EXPECT_FLOAT_EQ(CameraMovement::TargetSize(5, 1080, 1920), 11.5f);
    EXPECT_FLOAT_EQ(CameraMovement::TargetSize(10, 1080, 1920), 15.0f);
    EXPECT_FLOAT_EQ(CameraMovement::TargetSize(-3, 1080, 1920), 7.0f);
    EXPECT_FLOAT_EQ(CameraMovement::TargetSize(5, 1080, 0), 7.0f); // no screen height: no aspect
}

} // namespace
