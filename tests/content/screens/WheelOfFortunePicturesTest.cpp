// What a player sees of the wheel of fortune, rendered offscreen: the free
// wheel waiting for its spin, and the golden mega wheel just stopped with
// the locked item's slice under the pointer.
#include "ads/QG_AdUtility.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/Config/GameConfig.h"
#include "game/Managers/MicroGameSystemManager.h"
#include "screens/MicroGames/WheelOfFortune/WheelOfFortuneManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/PictureTest.h"
#include "tests/support/SkipOrFailInCi.h"

#include <gtest/gtest.h>

namespace heist::testing {
namespace {

namespace wf = MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts;

class WheelOfFortunePictures : public ::testing::Test {
protected:
    GameHarness H;

    void Start(const char* order, int width, int height) {
        engine::Render::ResetSettings();
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            HEIST_SKIP_OR_FAIL_IN_CI("picture test skipped, EGL offscreen did not start: " << started.Error);
        engine::Screen::SetResolution(width, height, false);
        ASSERT_TRUE(GameConfig::LevelOrderParser(order));
        H.Boot();
        engine::Random::InitState(11);
    }
    void TearDown() override {
        if (engine::Renderer::IsInitialized()) engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
    }
    void Expect(const std::string& name) {
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(), "tests/content/screens/golden", name));
    }
    static wf::WheelOfFortuneManager* Up() {
        return dynamic_cast<wf::WheelOfFortuneManager*>(
            Managers::MicroGameSystemManager::Instance()->CurrentMicroGameManager());
    }
    bool WaitReady() {
        return H.StepUntil([] { return Up() && !Up()->AnimInProgress(); }, 10.0);
    }
    void TapOn(engine::GameObject* go) {
        engine::Vector3 at = Up()->MicroGameCamera()->WorldToScreenPoint(go->GetTransform()->Position());
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, engine::Vector2(at.x, at.y));
        H.Frame();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, engine::Vector2(at.x, at.y));
        H.Frame();
    }
};

TEST_F(WheelOfFortunePictures, TheFreeWheelWaitsForItsSpin) {
    Start("\"3Pa\"", 360, 780);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(Up(), nullptr);
    ASSERT_TRUE(WaitReady());
    H.Seconds(0.5); // the turn button's entrance is over too
    Expect("wheel_free_ready_9x19_5");
}

TEST_F(WheelOfFortunePictures, TheMegaWheelStopsWithTheItemUnderThePointer) {
    Start("\"3Ya\"", 360, 780);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_NE(Up(), nullptr);
    ASSERT_TRUE(WaitReady());
    TapOn(Up()->CurrentLevel()->TurnButton->GetGameObject());
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(Up()->CurrentIsRewarded());
    ASSERT_TRUE(H.StepUntil([] { return QG_AdUtility::HasRewardedVideo(); }, 20.0));
    ASSERT_TRUE(GameHarness::ScriptRewardedShows({"watch"}));
    wf::RewardedWheel* mega = Up()->CurrentLevel()->RewardedWheel.Get();
    ASSERT_TRUE(mega->CarriesItem());
    TapOn(Up()->CurrentLevel()->RewardedButton->GetGameObject());
    // Stopped: the celebration comes up as the slice starts to fly out.
    ASSERT_TRUE(H.StepUntil([&] { return mega->Particles->ActiveSelf(); }, 10.0));
    EXPECT_EQ(mega->SelectedSlice(), mega->Slices.front().Get());
    Expect("wheel_mega_stopped_9x19_5");
}

} // namespace
} // namespace heist::testing
