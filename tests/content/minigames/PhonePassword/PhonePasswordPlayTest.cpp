// The phone played by touches under the minigame harness: the scripted
// player both ways round, a missed stroke wiped, and the pictures a player
// sees with the pattern drawn and at the PIN pad.
#include "tests/content/minigames/PhonePassword/PhonePasswordFixture.h"
#include "tests/support/PictureTest.h"

#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace heist::testing {
namespace {

class PhonePasswordPlay : public PhonePasswordFixture {};

TEST_F(PhonePasswordPlay, TheScriptUnlocksThePhoneForwardsAndBackwardsScoringOnce) {
    for (bool backward : {false, true}) {
        SCOPED_TRACE(backward ? "backward" : "forward");
        // The test framework has already called SetUp once, so each pass first closes the fixture
        // that is open and then builds a new one. The framework's own TearDown closes the last
        // pass.
        TearDown();
        SetUp();
        Start();
        ASSERT_TRUE(PlayScript(backward, [&] { return FinishedWith.has_value(); }));
        EXPECT_EQ(*FinishedWith, true);
        EXPECT_EQ(Line()->FailedAttempts(), 1) << "the script's wrong stroke shook the grid";
        EXPECT_EQ(Pin()->FailedAttempts(), 1) << "and its wrong code the screen";
        EXPECT_EQ(Scores, std::vector<int>{PP::PhonePasswordMinigameManager::WinScore})
            << "the finish clip scores once";
        // Both times are read inside the event handlers, which run on stepped frames. The
        // tolerance leaves room for the delay to end on a frame boundary.
        EXPECT_NEAR(FinishedAt - ScoredAt, PP::PhonePasswordMinigameManager::FinishDelaySeconds, 0.05);
        EXPECT_FALSE(Game()->_cheatLinePaper->GetTransform()->LocalScale().x > 0.01f)
            << "the pattern paper is gone";
        EXPECT_NEAR(Game()->_cheatNumberPaper->GetTransform()->LocalScale().x,
                    PP::PhonePasswordMinigameManager::NumberPaperScale, 1e-3);
    }
}

TEST_F(PhonePasswordPlay, AMissedStrokeIsWipedAndTheNextOneIsPaintedAgain) {
    Start();
    DrawThrough({1, 2});
    EXPECT_GT(PaintedTexels(), 0) << "the stroke is painted as the finger moves";
    EXPECT_TRUE(Line()->CircleIdentifiers[1]->IsQueued());
    Lift();
    // The texels are counted two frames after the lift, so a point painted late by the release
    // itself would still be caught.
    _engine->Frames(2);
    EXPECT_EQ(PaintedTexels(), 0) << "the miss wiped the stroke, the lift's last point too";
    EXPECT_EQ(Line()->FailedAttempts(), 1);
    EXPECT_FALSE(Line()->CircleIdentifiers[1]->IsQueued());
    DrawThrough({6, 3});
    EXPECT_GT(PaintedTexels(), 0) << "the next stroke paints again";
    // Two circles were touched, so the index is 2. It would be higher if circles 1 and 2 of the
    // missed stroke were still counted.
    EXPECT_EQ(Line()->Index(), 2);
}

TEST_F(PhonePasswordPlay, ThePatternDrawnByTouchesSwapsThePapersAndShowsThePad) {
    Start();
    // Draws the pattern from its far end, which has to resolve the lock just as the forward order
    // does.
    DrawThrough(Line()->ReverseSolutionSequence);
    Lift();
    EXPECT_TRUE(Line()->IsResolved());
    EXPECT_TRUE(Line()->_solutionLine->ActiveSelf());
    ASSERT_TRUE(_engine->StepUntil([&] { return Pin()->GetGameObject()->ActiveInHierarchy(); }, 2))
        << "the phone shows its PIN pad";
    // Gives the papers time to change places before their scale and active state are read.
    _engine->Seconds(0.8);
    EXPECT_FALSE(Game()->_cheatLinePaper->GetTransform()->LocalScale().x > 0.01f);
    EXPECT_TRUE(Game()->_cheatNumberPaper->ActiveSelf()) << "the PIN paper grows in";
}

class PhonePasswordPicture : public PhonePasswordFixture {
public:
    // The renderer is shut down while the engine still exists, because the base TearDown destroys
    // the engine. This call can follow the Shutdown at the end of ExpectPicture, so Shutdown has
    // to bear being called twice.
    void TearDown() override {
        engine::Renderer::Shutdown();
        engine::Render::ResetSettings();
        PhonePasswordFixture::TearDown();
    }
    // The play runs headless and the renderer lives for a single frame, started at the picture's
    // size. If it cannot start, the skip returns from this function only and the caller's
    // remaining lines still run.
    void ExpectPicture(const std::string& name, int width, int height) {
        auto started = engine::Renderer::Initialize(engine::RenderBackend::Offscreen, width, height);
        if (!started.Ok)
            GTEST_SKIP() << "picture test skipped, EGL offscreen did not start: " << started.Error;
        engine::Renderer::RenderFrame();
        EXPECT_TRUE(MatchesGolden(engine::Renderer::CaptureFrame(),
                                  "tests/content/minigames/PhonePassword/golden", name));
        engine::Renderer::Shutdown();
    }
};

TEST_F(PhonePasswordPicture, ThePatternDrawnOnATallPhone) {
    // Set before Start, so that the scene is built, and the circles are projected to screen
    // points, at the tall shape.
    engine::Screen::SetResolution(360, 780, false);
    Start();
    // Six circles, the finger still down: the stroke and the green circles show.
    std::vector<int> six(Line()->SolutionSequence.begin(), Line()->SolutionSequence.begin() + 6);
    DrawThrough(six);
    ExpectPicture("PatternDrawnTall", 360, 780);
    Lift();
    // Puts the resolution back so that the tall shape does not carry over into later tests.
    engine::Screen::SetResolution(720, 1280, false);
}

TEST_F(PhonePasswordPicture, ThePinPadWithTwoDigitsTyped) {
    Start();
    DrawThrough(Line()->SolutionSequence);
    Lift();
    ASSERT_TRUE(_engine->StepUntil([&] { return Pin()->GetGameObject()->ActiveInHierarchy(); }, 2));
    _engine->Seconds(0.8);
    // Subtracting '0' turns a character of the code into its digit, and the button for a digit
    // sits one place lower in NumberIdentifiers: '5' gives 5, then index 4. The first two digits
    // must therefore be 1 to 9, as a 0 would wrap round to a huge index.
    for (int digit : {Pin()->_solution[0] - '0', Pin()->_solution[1] - '0'}) {
        Press(Screen(Pin()->NumberIdentifiers[size_t(digit - 1)].Get()));
        Lift();
    }
    _engine->Seconds(0.2);
    ExpectPicture("PinPadTwoDigits", 360, 640);
}

} // namespace
} // namespace heist::testing
