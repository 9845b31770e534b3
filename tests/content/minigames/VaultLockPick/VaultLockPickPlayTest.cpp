// VaultLockPick's levels played by their scripted player under the
// minigame harness, and pictured as a player sees them.
#include "tests/content/minigames/VaultLockPick/VaultLockPickFixture.h"
#include "tests/support/PictureTest.h"

#include "engine/core/Transform.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "minigames/VaultLockPick/VaultLockNumberIndicator.h"

namespace heist::testing {
namespace {

// Plays the vault levels through the shared fixture and checks both their outcome and their look.
// The play tests run levels to the finish, or to a given digit, and read the recorded events and
// the live scene. The picture tests first play without a renderer, stop once two digits are found,
// and only then start the offscreen renderer to compare one frame with a stored picture.
class VaultLockPickPlay : public VaultLockPickFixture {};

TEST_F(VaultLockPickPlay, EveryLevelOpensAndScoresNinetyOnceThenFinishesASecondLater) {
    for (int level = 0; level < int(VLC::Levels().size()); ++level) {
        SCOPED_TRACE("level " + std::to_string(level + 1));
        // The test framework has already called SetUp once, so the loop starts by tearing that
        // down; the last level's TearDown is left to the framework. Each level thus gets a new
        // engine and an empty score list.
        TearDown();
        SetUp();
        Start(level);
        ASSERT_TRUE(PlayUntil([&] { return FinishedWith.has_value(); }, 40));
        EXPECT_EQ(*FinishedWith, true);
        EXPECT_EQ(Scores, std::vector<int>{VL::VaultLockPickMinigameManager::WinScore});
        // Compares the gap between the two recorded times with the constant, allowing 0.05 seconds
        // either way.
        EXPECT_NEAR(FinishedAt - ScoredAt, VL::VaultLockPickMinigameManager::FinishDelaySeconds, 0.05);
        EXPECT_FALSE(Level()->_plane->ActiveSelf()) << "the vault's inside shows";
        // Measures the angle between the two rotations instead of comparing Euler angles, which
        // can differ in number for the same pose.
        EXPECT_TRUE(engine::Quaternion::Angle(Level()->_vaultDoor->LocalRotation(),
                                              Level()->_vaultDoorOpenTransform->LocalRotation()) < 0.5f)
            << "the door stands in its open pose";
    }
}

TEST_F(VaultLockPickPlay, TheSecondLevelFindsItsDigitAcrossZero) {
    // Levels count from zero, so 1 is the second. Places count from one, so an index of 3 below
    // means the First and Second are already found.
    Start(1);
    // Its Second place stands at 359.5 degrees.
    ASSERT_TRUE(PlayUntil([&] { return Dial()->CurrentPasswordIndex >= 3; }, 20))
        << "the digit at 359.5 was found, as the one after it is sought";
}

class VaultLockPickPicture : public VaultLockPickFixture {
public:
    // The renderer is shut down before the base class takes the engine away.
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        VaultLockPickFixture::TearDown();
    }
    // GTEST_SKIP returns from this helper only, so statements after the call in a test still run,
    // such as the one that puts the screen size back.
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/VaultLockPick/golden", name));
        engine::Renderer::Shutdown();
    }
    // Turns until two digits are found and the third is sought, the finger lifted.
    void PlayTwoDigits() {
        // Waits for the dial to be enabled as well as for the index, so the picture is not taken
        // while it is switched off. PlayUntil cannot be called after this, since the player is
        // dropped.
        ASSERT_TRUE(PlayUntil([&] { return Dial()->CurrentPasswordIndex >= 3 && Dial()->IsEnabled(); }, 20));
        _player.reset();
        _engine->Seconds(0.5);
    }
};

TEST_F(VaultLockPickPicture, TheDialWithTwoDigitsFound) {
    Start(0);
    PlayTwoDigits();
    ExpectPicture("Level1TwoDigits", 360, 640);
}

TEST_F(VaultLockPickPicture, TheDialWithTwoDigitsFoundOnATallPhone) {
    // Set before Start, so the level is built for the tall 9:19.5 shape (780 / 360 = 19.5 / 9)
    // that the picture is rendered in.
    engine::Screen::SetResolution(360, 780, false);
    Start(1);
    PlayTwoDigits();
    ExpectPicture("Level2TwoDigitsTall", 360, 780);
    // The resolution is static state that outlives this test's objects, so it is set back by hand.
    engine::Screen::SetResolution(720, 1280, false);
}

} // namespace
} // namespace heist::testing
