// What a player sees of the screens, rendered offscreen and compared with
// stored pictures: the HUD over a level (on three phone shapes), the
// level-end popup, both fail popups and the rate-us prompt.
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "game/Config/GameConfig.h"
#include "screens/Transition/MinigameTransitionParticleUI.h"
#include "tests/content/screens/ScreenPictureSupport.h"

namespace heist::testing {
namespace {

struct Shape {
    const char* Name;
    int Width, Height;
};

class HudPicture : public ScreenPictures, public ::testing::WithParamInterface<Shape> {};

TEST_P(HudPicture, HudOverALevelFitsThePhoneShape) {
    Start(GetParam().Width, GetParam().Height);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    H.Seconds(1.2); // the gain's count-up and labels are over
    Expect(GetParam().Name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, HudPicture,
                         ::testing::Values(Shape{"hud_9x16", 360, 640}, Shape{"hud_9x19_5", 360, 780},
                                           Shape{"hud_3x4", 480, 640}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ScreenPictures, HudFeedbackOnAGain) {
    Start(360, 640);
    if (IsSkipped() || HasFatalFailure()) return;
    H.Current()->GainScore(250, UI::Panels::FeedbackType::SmallAndLargeFeedback);
    // The coins are out, the counter counts, the gain label rises, the word pops in.
    H.Seconds(0.85);
    Expect("hud_feedback");
}

TEST_F(ScreenPictures, LevelEndPopupAfterAWin) {
    Start(360, 640);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(H.WinCurrentLevel());
    // Mid-way: the card is in, the confetti flies; stop the game so the popup waits.
    H.Seconds(0.6);
    engine::Time::SetTimeScale(0);
    H.Seconds(0.4);
    Expect("level_end_won");
}

TEST_F(ScreenPictures, LevelEndPopupAfterAFail) {
    Start(360, 640);
    if (IsSkipped()) return;
    ASSERT_TRUE(H.FailCurrentLevel());
    ASSERT_TRUE(H.PressNoThanks());
    ASSERT_TRUE(H.StepUntil(
        [] {
            return Managers::UIManager::ActivePopupType() == Managers::UIManager::PopupTypes::LevelEndPopup;
        },
        2.0));
    H.Seconds(0.6);
    engine::Time::SetTimeScale(0);
    H.Seconds(0.4);
    Expect("level_end_failed");
}

TEST_F(ScreenPictures, SecondChancePopup) {
    Start(360, 640);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(H.FailCurrentLevel());
    H.Seconds(1.5);
    Expect("second_chance");
}

TEST_F(ScreenPictures, SkipPopup) {
    GameConfig::SetUseSkipFailScreen(true);
    Start(360, 640);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(H.FailCurrentLevel());
    H.Seconds(1.5);
    Expect("skip");
}

TEST_F(ScreenPictures, RateUsPrompt) {
    GameConfig::SetShowRateUsAfterLevel(1);
    GameConfig::SetRateUsShowInEachXCall(1);
    Start(360, 640);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(H.WinCurrentLevel());
    ASSERT_TRUE(H.WaitForNextLevel());
    H.Seconds(1.5);
    Expect("rate_us");
}

} // namespace
} // namespace heist::testing
