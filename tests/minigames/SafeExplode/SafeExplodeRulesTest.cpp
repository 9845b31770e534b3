// SafeExplode's rules: the finish countdown, conversion by contact, the
// triggers, digging under the finger, the camera's easing and the level index.
#include "tests/minigames/SafeExplode/SafeExplodeFixture.h"

#include <cmath>

namespace heist::testing {
namespace {

// Adds nothing to the fixture; it only gives these tests their own suite name.
class SafeExplodeRules : public SafeExplodeFixture {};

// Drives FinishCountdown directly, with no scene: each case feeds its arrivals in at their times
// over five simulated seconds and notes when the win starts, whether Arrive or Tick reports it.
TEST(SafeExplodeCountdown, ArrivalsStartTheWinAtTheSecondOrAfterTwoSecondsAndNeverTwice) {
    using State = SE::FinishCountdown::State;
    struct Arrival {
        float at;
        bool startsWin;
    };
    struct Case {
        const char* name;
        std::vector<Arrival> arrivals;
        float winAt; // when the win starts; < 0: never
    };
    // In the second case the arrival at 1.0 makes Arrive return true, so the win is stamped 1.0
    // and the wait that would have ended at 2.0 must stay silent. In the last case the wait ends
    // at 2.0 and the arrival at 3.0 must return false.
    const Case cases[] = {
        {"one arrival waits two seconds", {{0.0f, false}}, 2.0f},
        {"a second a second later starts it at once", {{0.0f, false}, {1.0f, true}}, 1.0f},
        {"a third later does nothing", {{0.0f, false}, {1.0f, true}, {1.5f, false}}, 1.0f},
        {"an arrival after the wait ran out does nothing", {{0.0f, false}, {3.0f, false}}, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SE::FinishCountdown countdown;
        EXPECT_EQ(countdown.Current(), State::Idle);
        float t = 0.0f, winAt = -1.0f;
        size_t next = 0;
        const float step = 1.0f / 64.0f;
        while (t < 5.0f) {
            // An inner loop, so that several arrivals due in the same step are all delivered. The
            // small slack keeps an arrival from slipping a step if summing a different step size
            // left t just short of its time.
            while (next < c.arrivals.size() && c.arrivals[next].at <= t + 1e-4f) {
                bool wins = countdown.Arrive();
                EXPECT_EQ(wins, c.arrivals[next].startsWin) << "arrival " << next;
                if (wins) winAt = t;
                ++next;
            }
            // Time moves on before Tick, so a win found by Tick is stamped with the end of the
            // step: an arrival at 0 wins after 128 steps, at exactly 2.0.
            t += step;
            if (countdown.Tick(step)) {
                // A negative winAt means no win so far; this fails if Tick reports one after
                // Arrive or an earlier Tick already did.
                EXPECT_LT(winAt, 0.0f) << "the win starts once";
                winAt = t;
            }
        }
        // The tolerance is a little over one step of 1/64, about 0.0156 s, so being one step off
        // still passes.
        EXPECT_NEAR(winAt, c.winAt, 0.02f);
        EXPECT_EQ(countdown.Current(), State::Done);
    }
}

// left is the share of the way still to go. At speed 1 and 30 frames a second each step leaves
// about 0.977 of it, and thirty such steps multiply to 0.5; at 144 frames the steps are smaller
// but the product is the same. In general one second leaves 0.5 to the power of speed.
TEST(SafeExplodeCamera, TheEasingCoversTheSameWayPerSecondAtAnyFrameRate) {
    for (float speed : {1.0f, 2.5f, 6.0f}) {
        for (int fps : {30, 60, 144}) {
            SCOPED_TRACE(::testing::Message() << speed << " at " << fps);
            float left = 1.0f;
            for (int i = 0; i < fps; ++i)
                left *= 1.0f - SE::CameraController::Fraction(1.0f / float(fps), speed);
            EXPECT_NEAR(left, std::pow(0.5f, speed), 1e-4f);
        }
    }
    // The two ends of the range: a very long frame lands on the target without passing it, and a
    // frame of no length moves nothing.
    EXPECT_FLOAT_EQ(SE::CameraController::Fraction(100.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(SE::CameraController::Fraction(0.0f, 5.0f), 0.0f);
}

TEST_F(SafeExplodeRules, APlainBallTouchingACollectedOneIsConverted) {
    Start();
    auto material = std::make_shared<engine::Material>(engine::MaterialKind::Unlit);
    // The centres are 0.45 apart and the radii add up to 0.4, so the balls start with a gap of
    // 0.05 and touch only once the upper one has dropped. The third ball is 4 units away and
    // serves as the control.
    SE::Ball* collected = MakeBall({20, 0.2f}, true);
    SE::Ball* plain = MakeBall({20, 0.65f}, false);
    SE::Ball* apart = MakeBall({24, 0.2f}, false);
    plain->collectedDropMat = material;
    auto* floor = engine::GameObject::Create("Floor");
    // The floor spans x 18 to 26 with its top at y 0, clear of the slab, so balls of radius 0.2
    // rest with their centres at 0.2.
    floor->GetTransform()->SetPosition(engine::Vector3(22, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider2D>()->SetSize(engine::Vector2(8, 1));
    Seconds(1.0);
    EXPECT_TRUE(collected->collected);
    EXPECT_TRUE(plain->collected) << "resting on the collected ball";
    EXPECT_FALSE(apart->collected);
}

TEST_F(SafeExplodeRules, OnlyACollectedBallAtTheCupStartsTheFinish) {
    Start();
    // Gives the digging tool time to come on, so that the later check that it is off shows a
    // change.
    Seconds(0.6);
    MakeTrigger<SE::FinishTrigger>({30, 0}, {2, 2});
    MakeBall({30, 0}, false);
    Frames(3);
    EXPECT_FALSE(Controller()->_finished) << "a plain ball changes nothing";
    EXPECT_TRUE(Clipper()->IsOn());
    // Only one collected ball ever arrives, so the win has to come from the two-second wait and
    // not from a second arrival. That is why Scores is still empty three frames later and holds
    // 100 after two more seconds.
    MakeBall({30, 0.5f}, true);
    Frames(3);
    EXPECT_TRUE(Controller()->_finished);
    EXPECT_FALSE(Clipper()->IsOn()) << "digging stops";
    EXPECT_TRUE(Scores.empty());
    Seconds(2.0);
    EXPECT_EQ(Scores, std::vector<int>{100});
    Seconds(2.5);
    EXPECT_EQ(_finished, std::optional<bool>(true));
}

TEST_F(SafeExplodeRules, TheHazardTakesEveryBallAndSetsOffOneEffectPerCollectedBall) {
    Start();
    // The trigger covers x 38.5 to 41.5, so both balls start inside it. They are 1 apart with
    // radii of 0.2, so they don't touch, and the plain one can't be converted and counted as
    // collected.
    auto* hazard = MakeTrigger<SE::ParticleTrigger>({40, 0}, {3, 3});
    for (int i = 0; i < 2; ++i) {
        auto* effect = engine::GameObject::Create("Effect");
        effect->SetActive(false);
        hazard->_destroyParticles.push_back(effect);
    }
    SE::Ball* plain = MakeBall({39.5f, 0}, false);
    SE::Ball* a = MakeBall({40.5f, 0}, true);
    Frames(3);
    EXPECT_FALSE(plain->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(a->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(hazard->_destroyParticles[0]->ActiveSelf());
    EXPECT_FALSE(hazard->_destroyParticles[1]->ActiveSelf()) << "one effect for the one collected ball";
}

TEST_F(SafeExplodeRules, TheToolCutsOnlyWhileTheFingerIsDownAndStaysOffThePlane) {
    Start();
    Seconds(0.6);
    ASSERT_TRUE(Clipper()->IsOn());
    auto* tool = Clipper()->_clipperParent.Get();
    auto* terrain = Controller()->_currentLevel->DestructibleTerrain();
    // Outline points of a block, holes included: a cut changes them.
    auto area = [&](int x, int y) {
        // A block that no longer exists counts as 0 points, so cutting a block away entirely also
        // reads as a change.
        size_t points = 0;
        if (auto* b = terrain->BlockAt(x, y))
            for (const auto& polygon : b->polygons)
                points += polygon.size();
        return points;
    };
    size_t whole = area(1, 1);
    // The middle of block (1, 1), and inside the plane's 0 to 4, so the tool may follow the finger
    // here.
    engine::Vector2 finger = ScreenOf({1.5f, 1.5f, 0});
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, finger);
    Frames(2);
    EXPECT_TRUE(tool->GetGameObject()->ActiveSelf());
    EXPECT_NEAR(tool->Position().x, 1.5f, 0.05f);
    EXPECT_NE(area(1, 1), whole) << "cut under the finger";
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, finger);
    Frames(2);
    EXPECT_FALSE(tool->GetGameObject()->ActiveSelf()) << "lifting stops the cut";
    // Taken after the first touch has ended, so the comparison at the end covers the second touch
    // alone.
    size_t wholeFar = area(3, 3);
    // Off the plane (x 6 has no TargetPlane): the tool keeps its last point.
    engine::Vector2 off = ScreenOf({6.5f, 3.5f, 0});
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, off);
    Frames(2);
    EXPECT_NEAR(tool->Position().x, 1.5f, 0.05f);
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, off);
    Frames(2);
    EXPECT_EQ(area(3, 3), wholeFar);
}

TEST_F(SafeExplodeRules, ABallOnDugGroundFalls) {
    Start();
    Seconds(0.6);
    // The underside starts at 10.1, just above the slab's top at 10, and the ball settles with its
    // centre near 10.2.
    SE::Ball* ball = MakeBall({2.5f, 10.3f}, true);
    Seconds(0.5);
    float resting = ball->GetTransform()->Position().y;
    EXPECT_GT(resting, 9.9f) << "the slab's top holds it";
    // Dig a column under it with the tool's circle (above the plane, so placed by hand).
    auto* clip = Clipper()->_clipper.Get();
    auto* tool = Clipper()->_clipperParent.Get();
    tool->GetGameObject()->SetActive(true);
    // Steps of 0.2 with a circle 0.9 across overlap heavily, so the cuts join into one shaft about
    // three units deep and wide enough for a ball 0.4 across. A frame runs at each position so
    // that the cut is made there before the tool moves on.
    for (float y = 10.0f; y > 7.0f; y -= 0.2f) {
        tool->SetPosition(engine::Vector3(2.5f, y, 0));
        Frame();
    }
    ASSERT_TRUE(clip->ClipEnabled());
    // Switched off before the wait, so the fall is through the shaft already dug and not through
    // fresh cuts.
    tool->GetGameObject()->SetActive(false);
    Seconds(1.0);
    EXPECT_LT(ball->GetTransform()->Position().y, resting - 1.0f);
}

// With two levels the remainder decides: 2 gives 0 and 7 gives 1. SetUp runs once for the whole
// test, so the loop itself resets the engine and installs the modules again before the next Start.
TEST_F(SafeExplodeRules, TheLevelIndexWrapsAroundTheList) {
    for (auto [index, expected] : {std::pair{0, 0}, {1, 1}, {2, 0}, {7, 1}}) {
        SCOPED_TRACE(index);
        Start(index);
        EXPECT_EQ(Controller()->_currentLevel->GetGameObject()->Name, "Level" + std::to_string(expected));
        ResetEngine();
        engine::Host::InstallModules();
    }
}

} // namespace
} // namespace heist::testing
