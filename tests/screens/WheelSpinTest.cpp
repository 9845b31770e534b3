// Where a wheel's draws stop it: the slice under the pointer, the angle
// turned to, the haptic ticks of a spin, and the mega wheel that always
// stops on the item it carries. All of it on the stepped clock with time
// stopped, as the micro game plays.
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "screens/MicroGames/WheelOfFortune/Particles.h"
#include "screens/MicroGames/WheelOfFortune/RewardedWheel.h"
#include "screens/MicroGames/WheelOfFortune/SoftWheel.h"
#include "tests/support/EngineHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

namespace wf = MiniGame::WheelOfFortune_Minigame::WheelOfFortune_Scripts;
using heist::testing::EngineHarness;
using wf::Slice;
using wf::Wheel;

TEST(WheelSpin, ADrawOfRSixthsStopsOnTheSliceCountedBackwards) {
    const int expected[] = {0, 5, 4, 3, 2, 1};
    for (int r = 0; r < Wheel::SliceCount; ++r)
        EXPECT_EQ(Wheel::SliceIndexFor(r), expected[r]) << "r = " << r;
}

TEST(WheelSpin, TheFinalAngleIsWholeClockwiseTurnsPlusTheSliceMiddleAndTheJitter) {
    struct Case {
        int R, A;
        float J, Z;
    };
    const Case cases[] = {
        {0, 2, 0, -750}, {1, 3, 10, -1180}, {5, 4, -22.5f, -1747.5f}, {3, 2, 22.5f, -952.5f}};
    for (const Case& c : cases) {
        float z = Wheel::FinalAngle(c.R, c.A, c.J);
        EXPECT_FLOAT_EQ(z, c.Z);
        // Clockwise past the whole turns: the slice middle (30 + 60r) give or take the jitter.
        EXPECT_FLOAT_EQ(-z - 360.0f * float(c.A), 30.0f + 60.0f * float(c.R) + c.J);
    }
}

// A wheel of six slices paying 10, 20, ... 60, each slice on its own arm
// of the turning part, with a celebration object.
template <class W> W* MakeWheel() {
    engine::GameObject* go = engine::GameObject::Create("Wheel");
    W* wheel = go->AddComponent<W>();
    engine::GameObject* turning = engine::GameObject::Create("Turning", go);
    wheel->WheelObject = turning;
    for (int k = 0; k < Wheel::SliceCount; ++k) {
        engine::GameObject* s = engine::GameObject::Create("Slice" + std::to_string(k), turning);
        s->GetTransform()->SetLocalPosition(engine::Vector3(float(k), 1, 0));
        Slice* slice = s->AddComponent<Slice>();
        slice->_money = 10 * (k + 1);
        wheel->Slices.push_back(slice);
    }
    engine::GameObject* particles = engine::GameObject::Create("Particles", go);
    particles->AddComponent<wf::Particles>();
    particles->SetActive(false);
    wheel->Particles = particles;
    return wheel;
}

// The draws a spin takes from the seeded source, in their order.
struct Draws {
    int R, A;
    float J;
};
Draws DrawsFor(std::uint32_t seed) {
    engine::Random::InitState(seed);
    Draws d;
    d.R = engine::Random::Range(0, 6);
    d.A = engine::Random::Range(2, 5);
    d.J = engine::Random::Range(-22.5f, 22.5f);
    return d;
}

struct SpinSeen {
    std::vector<int> Prizes;
    int Completions = 0;
    int TickFrames = 0; // frames in which a haptic tick was taken
    double SecondsToComplete = 0;
};

// Spins and steps until the spin and its presentation are over.
SpinSeen SpinAndWatch(EngineHarness& h, Wheel& wheel) {
    SpinSeen seen;
    std::vector<std::pair<Slice*, engine::Subscription>> got;
    for (auto& s : wheel.Slices)
        got.emplace_back(s.Get(), s->SliceGot.Attach([&seen](int prize) { seen.Prizes.push_back(prize); }));
    engine::Subscription done = wheel.OnTurnComplete.Attach([&seen] { ++seen.Completions; });
    wheel.RotateWheel();
    int before = wheel.vibrationCount;
    double elapsed = 0;
    while (seen.Completions == 0 && elapsed < 10) {
        h.Frame();
        elapsed += EngineHarness::Dt;
        if (wheel.vibrationCount < before) ++seen.TickFrames;
        before = wheel.vibrationCount;
    }
    seen.SecondsToComplete = elapsed;
    wheel.OnTurnComplete.Detach(done);
    for (auto& [slice, sub] : got)
        slice->SliceGot.Detach(sub);
    return seen;
}

float Normalised(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

class WheelRig : public ::testing::Test {
protected:
    EngineHarness H;
    void SetUp() override { engine::Time::SetTimeScale(0); }
};

TEST_F(WheelRig, AFreeSpinStopsOnTheDrawnSliceAtTheDrawnAngleAndPaysItsMoney) {
    for (std::uint32_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
        SCOPED_TRACE(seed);
        auto* wheel = MakeWheel<wf::SoftWheel>();
        H.Frame(); // started
        Draws d = DrawsFor(seed);
        engine::Random::InitState(seed);
        SpinSeen seen = SpinAndWatch(H, *wheel);
        int index = Wheel::SliceIndexFor(d.R);
        EXPECT_EQ(wheel->SelectedSlice(), wheel->Slices[size_t(index)].Get());
        EXPECT_EQ(wheel->rotationCount, d.R + 6 * d.A);
        EXPECT_EQ(seen.Prizes, (std::vector<int>{10 * (index + 1)}));
        EXPECT_EQ(seen.Completions, 1);
        EXPECT_FALSE(wheel->IsRotating());
        // The 3 s spin, then half a second out, half a second there, half a second back.
        EXPECT_NEAR(seen.SecondsToComplete, 3.0 + 1.5, 0.1);
        float z = wheel->WheelObject->GetTransform()->LocalEulerAngles().z;
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Normalised(z), Normalised(Wheel::FinalAngle(d.R, d.A, d.J))), 0,
                    0.05f);
        // Every frame of the first rotationCount + 1 took a tick, then no more.
        EXPECT_EQ(seen.TickFrames, wheel->rotationCount + 1);
        EXPECT_EQ(wheel->vibrationCount, -1);
        EXPECT_EQ(wheel->time, 0.0f);
        engine::Object::Destroy(wheel->GetGameObject());
        H.Frame();
    }
}

TEST_F(WheelRig, TheStopShowsTheCelebrationWhichHidesItselfOnUnscaledTime) {
    auto* wheel = MakeWheel<wf::SoftWheel>();
    H.Frame();
    wheel->RotateWheel();
    H.Seconds(3.1);
    EXPECT_TRUE(wheel->Particles->ActiveSelf());
    H.Seconds(wf::Particles::ShowSeconds);
    EXPECT_FALSE(wheel->Particles->ActiveSelf());
}

TEST_F(WheelRig, ASecondSpinAskedWhileTurningIsIgnoredAndDrawsNothing) {
    auto* wheel = MakeWheel<wf::SoftWheel>();
    H.Frame();
    engine::Random::InitState(5);
    wheel->RotateWheel();
    engine::RandomState after = engine::Random::State();
    int ticks = wheel->rotationCount;
    Slice* selected = wheel->SelectedSlice();
    H.Seconds(1.0);
    wheel->RotateWheel();
    EXPECT_EQ(engine::Random::State(), after);
    EXPECT_EQ(wheel->rotationCount, ticks);
    EXPECT_EQ(wheel->SelectedSlice(), selected);
}

TEST_F(WheelRig, TheStoppedSliceFliesToTheFrontAndComesBackToItsPlace) {
    auto* wheel = MakeWheel<wf::SoftWheel>();
    H.Frame();
    engine::Random::InitState(3);
    wheel->RotateWheel();
    H.Seconds(3.0);
    Slice* slice = wheel->SelectedSlice();
    ASSERT_NE(slice, nullptr);
    engine::Vector3 before = slice->GetTransform()->Position();
    H.Seconds(0.6); // presented
    EXPECT_LT(engine::Vector3::Distance(slice->GetTransform()->Position(), Slice::PresentPosition), 0.01f);
    EXPECT_NEAR(slice->GetTransform()->LocalScale().x, Slice::PresentScale, 0.01f);
    H.Seconds(1.0); // reset
    EXPECT_LT(engine::Vector3::Distance(slice->GetTransform()->Position(), before), 0.01f);
    EXPECT_NEAR(slice->GetTransform()->LocalScale().x, 1.0f, 0.01f);
}

TEST_F(WheelRig, WithAnItemEveryMegaSpinStopsOnTheMainSliceInWholeTurnsOfTicks) {
    auto* wheel = MakeWheel<wf::RewardedWheel>();
    wheel->_mainSlice = wheel->Slices.front();
    H.Frame();
    wheel->SetRewObject(std::shared_ptr<engine::Sprite>());
    ASSERT_TRUE(wheel->CarriesItem());
    std::set<int> ticks;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Draws d = DrawsFor(seed);
        engine::Random::InitState(seed);
        SpinSeen seen = SpinAndWatch(H, *wheel);
        EXPECT_EQ(wheel->SelectedSlice(), wheel->Slices.front().Get());
        EXPECT_EQ(seen.Prizes, (std::vector<int>{Slice::ItemPrize}));
        EXPECT_EQ(wheel->rotationCount, 6 * d.A);
        ticks.insert(wheel->rotationCount);
        // r is drawn but set to 0: the stop is slice 0's middle give or take the jitter.
        float z = wheel->WheelObject->GetTransform()->LocalEulerAngles().z;
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Normalised(z), Normalised(Wheel::FinalAngle(0, d.A, d.J))), 0,
                    0.05f);
        EXPECT_TRUE(wheel->CarriesItem()); // the next spin of this showing lands there too
    }
    EXPECT_EQ(ticks, (std::set<int>{12, 18, 24}));
}

TEST_F(WheelRig, WithoutAnItemTheMegaWheelPaysTheDrawnSlicesMoney) {
    auto* wheel = MakeWheel<wf::RewardedWheel>();
    wheel->_mainSlice = wheel->Slices.front();
    H.Frame();
    std::set<int> paid;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        Draws d = DrawsFor(seed);
        engine::Random::InitState(seed);
        SpinSeen seen = SpinAndWatch(H, *wheel);
        int index = Wheel::SliceIndexFor(d.R);
        EXPECT_EQ(wheel->rotationCount, 6 * d.A + d.R);
        ASSERT_EQ(seen.Prizes.size(), 1u);
        EXPECT_EQ(seen.Prizes[0], 10 * (index + 1));
        paid.insert(seen.Prizes[0]);
    }
    EXPECT_GT(paid.size(), 3u); // a random slice, not always the same
}

} // namespace
