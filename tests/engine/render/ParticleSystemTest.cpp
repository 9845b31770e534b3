// Particle systems on the null back end: emission counts, bursts, time
// sources, activation, determinism and collision through a fake query.
#include "engine/render/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "tests/engine/render/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace engine;

namespace heist::testing {
namespace {

// Steps particle systems frame by frame and compares them with counts, positions and velocities
// worked out by hand, mostly for frames of 1/64 s. MakeSystem builds a system on an inactive
// object, a test fills in its settings, and Activate starts it; changing that order would let a
// system start before it is configured. Random streams are reseeded before each test. The
// collision tests add a fake wall behind a global query hook, with listeners on both objects to
// record who was told of a hit.
class ParticleTest : public NullRenderTest {
protected:
    void SetUp() override {
        NullRenderTest::SetUp();
        // Reseeding makes the random draws independent of which tests ran earlier.
        ParticleSystem::ResetStreams(1234);
    }
    ParticleSystem* MakeSystem(const std::string& name = "Particles", bool playOnAwake = true) {
        auto* go = GameObject::Create(name);
        // Adding the component to an inactive object holds back PlayOnAwake until Activate, when
        // the bursts and other settings are in place.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->Main.PlayOnAwake = playOnAwake;
        // Ten seconds outlasts most of the runs here, so counts change only by emission unless a
        // test shortens the life. The zero rate below leaves emission to what each test adds.
        ps->Main.StartLifetime = 10.0f;
        ps->Emission.RateOverTime = 0;
        return ps;
    }
    void Activate(ParticleSystem* ps) { ps->GetGameObject()->SetActive(true); }
};

TEST_F(ParticleTest, ABurstAtTimeZeroFiresInTheFirstStep) {
    auto* ps = MakeSystem();
    ps->Emission.Bursts.push_back({0.0f, 30, 1, 0.01f});
    // The values are time, count, cycles and repeat interval: 5 particles at 0.5 s and 5 more at
    // 0.75 s, which gives the totals 30, 35 and 40.
    ps->Emission.Bursts.push_back({0.5f, 5, 2, 0.25f});
    Activate(ps);
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing before the first visuals phase";
    Frame();
    EXPECT_EQ(ps->ParticleCount(), 30);
    Seconds(0.5);
    EXPECT_EQ(ps->ParticleCount(), 35) << "the second burst's first cycle at 0.5 s";
    Seconds(0.25);
    EXPECT_EQ(ps->ParticleCount(), 40) << "and its second cycle 0.25 s later";
}

TEST_F(ParticleTest, RateOverTimeAccumulatesFractionsExactly) {
    auto* ps = MakeSystem();
    // At 200 a second a 1/64 s frame is owed 3.125 particles. The fraction has to carry over: 64
    // frames then give 200, while dropping it each frame would give 64 * 3 = 192.
    ps->Emission.RateOverTime = 200;
    Activate(ps);
    Seconds(1.0, 1.0 / 64.0);
    EXPECT_EQ(ps->ParticleCount(), 200);
    ps->Emission.RateOverTime = 10;
    // Half a second at 10 a second adds 5, though each frame alone is owed only about 0.16 of a
    // particle.
    Seconds(0.5);
    EXPECT_EQ(ps->ParticleCount(), 205) << "the rate is writable while playing";
}

TEST_F(ParticleTest, UnscaledSimulationRunsAtTimeScaleZero) {
    auto* scaled = MakeSystem("Scaled");
    auto* unscaled = MakeSystem("Unscaled");
    unscaled->Main.UseUnscaledTime = true;
    for (auto* ps : {scaled, unscaled}) {
        // 64 a second is one particle per 1/64 s frame, so the count equals the number of frames
        // simulated.
        ps->Emission.RateOverTime = 64;
        Activate(ps);
    }
    Time::SetTimeScale(0);
    Frames(32);
    EXPECT_EQ(scaled->ParticleCount(), 0);
    EXPECT_EQ(unscaled->ParticleCount(), 32);
}

TEST_F(ParticleTest, ActivationPlaysFromTheStartAndDeactivationStopsAndClears) {
    auto* ps = MakeSystem();
    ps->Emission.Bursts.push_back({0.0f, 10});
    Activate(ps);
    Frame();
    ASSERT_TRUE(ps->IsPlaying());
    ASSERT_EQ(ps->ParticleCount(), 10);
    Seconds(0.5);
    // Stopping and clearing take effect at once, with no frame in between.
    ps->GetGameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), 0);
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    // Playback starts again from 0 instead of resuming near 0.5 s, which is why the burst at time
    // 0 comes due a second time.
    EXPECT_FLOAT_EQ(ps->PlaybackTime(), 0.0f);
    Frame();
    EXPECT_EQ(ps->ParticleCount(), 10) << "the time-0 burst fires again";

    auto* idle = MakeSystem("Idle", false);
    Activate(idle);
    Frame();
    EXPECT_FALSE(idle->IsPlaying()) << "without PlayOnAwake it waits for Play";
}

TEST_F(ParticleTest, PlayStopClearAndEmit) {
    auto* ps = MakeSystem("P", false);
    Activate(ps);
    ps->Emit(7);
    EXPECT_EQ(ps->ParticleCount(), 7) << "Emit works at once, even when stopped";
    // One particle per frame, so four frames take the 7 emitted by hand to 11.
    ps->Emission.RateOverTime = 64;
    ps->Play();
    Frames(4);
    EXPECT_EQ(ps->ParticleCount(), 11);
    ps->Stop();
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsPlaying()) << "stopped, but particles still alive";
    // Frames still run after Stop, and the unchanged 11 shows that emission has ended while the
    // living particles go on.
    Frames(4);
    EXPECT_EQ(ps->ParticleCount(), 11);
    // With true, Stop also removes the living particles, and with none left the system no longer
    // counts as playing.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
    // Gives Clear something to remove on a system that is already stopped.
    ps->Emit(3);
    ps->Clear();
    EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleTest, ANonLoopingSystemEndsAfterItsDurationAndItsParticles) {
    auto* ps = MakeSystem();
    ps->Main.Duration = 1;
    ps->Main.Looping = false;
    ps->Main.StartLifetime = 0.5f;
    ps->Emission.RateOverTime = 10;
    Activate(ps);
    Seconds(1.25);
    // One a tenth of a second; those born at 0.8, 0.9 and 1.0 s are younger than 0.5 s.
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_TRUE(ps->IsPlaying());
    // At 1.75 s even the particle born at 1.0 s, which lived until 1.5 s, is gone. Only then does
    // IsPlaying turn false.
    Seconds(0.5);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST_F(ParticleTest, ABurstAtExactlyTheDurationFiresInTheStepThatEndsTheLoop) {
    for (bool looping : {false, true}) {
        SCOPED_TRACE(looping ? "looping" : "once");
        auto* ps = MakeSystem();
        ps->Main.Duration = 1.0f;
        ps->Main.Looping = looping;
        // The burst sits on the seam between two loops. A step that left out its end time would
        // skip it when the clock wraps to 0 or the system stops.
        ps->Emission.Bursts.push_back({1.0f, 4});
        Activate(ps);
        // 63 frames stop one short of the duration. The 64th ends at exactly 1.0, because 1/64 has
        // no rounding error in binary.
        Seconds(1.0 - 1.0 / 64.0);
        EXPECT_EQ(ps->ParticleCount(), 0);
        Frame();
        EXPECT_EQ(ps->ParticleCount(), 4);
        Frame();
        EXPECT_EQ(ps->ParticleCount(), 4) << "once per loop";
        Object::Destroy(ps->GetGameObject());
        // Runs the destroy phase, so the first system is gone before the next round creates its
        // own.
        Frame();
    }
}

TEST_F(ParticleTest, SettingsThatWouldStallAFrameAreClampedWithALog) {
    struct Case {
        const char* Name;
        std::function<void(ParticleSystem&)> Set;
        int Expected; // particles after one frame (MaxParticles 500)
        // A piece of text the log message must contain, or null when nothing may be logged.
        const char* Logged;
    };
    // Two sorts of setting are mixed here. A value that is only very large is obeyed until
    // MaxParticles stops it, without a log. One that makes no sense, such as NaN, a negative count
    // or no interval, is replaced and logged.
    const Case cases[] = {
        {"a rate of a billion a second fills up to MaxParticles",
         [](ParticleSystem& p) { p.Emission.RateOverTime = 1e9f; }, 500, nullptr},
        {"an infinite rate emits nothing",
         [](ParticleSystem& p) { p.Emission.RateOverTime = std::numeric_limits<float>::infinity(); }, 0,
         "RateOverTime"},
        {"a NaN rate emits nothing", [](ParticleSystem& p) { p.Emission.RateOverTime = std::nanf(""); }, 0,
         "RateOverTime"},
        {"two billion cycles a microsecond apart",
         [](ParticleSystem& p) {
             // One frame of 1/64 s holds about 15,625 of these cycles, far more than the 500
             // particles allowed.
             p.Emission.Bursts.push_back({0.0f, 1, 2000000000, 1e-6f});
         },
         500, nullptr},
        {"a huge count times cycles does not overflow",
         [](ParticleSystem& p) {
             // Either number fits in a 32-bit int, but their product, 4 * 10^18, does not. An
             // overflow could turn the total negative and emit nothing.
             p.Emission.Bursts.push_back({0.0f, 2000000000, 2000000000, 1e-6f});
         },
         500, nullptr},
        {"cycles with no repeat interval get 0.01 s (two cycles in a 1/64 s frame)",
         [](ParticleSystem& p) {
             // With 0.01 s between cycles, those at 0 and 0.01 s fall within the first 0.015625 s
             // and the one at 0.02 s does not: 2 * 3 = 6.
             p.Emission.Bursts.push_back({0.0f, 3, 1000000, 0.0f});
         },
         6, "repeat interval"},
        {"a negative count",
         [](ParticleSystem& p) {
             // Treated as a count of 0, so nothing is emitted.
             p.Emission.Bursts.push_back({0.0f, -5, 1, 0.01f});
         },
         0, "burst count"},
        {"zero cycles fire once",
         [](ParticleSystem& p) {
             // Treated as a single cycle, which gives the burst's 2 particles once.
             p.Emission.Bursts.push_back({0.0f, 2, 0, 0.01f});
         },
         2, "burst cycles"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Created anew for each case before its system exists, so the records checked below belong
        // to that case alone.
        LogCapture capture;
        auto* ps = MakeSystem();
        ps->Main.MaxParticles = 500;
        c.Set(*ps);
        Activate(ps);
        Frame();
        // Checked before the second frame, in which repeating bursts would add more.
        EXPECT_EQ(ps->ParticleCount(), c.Expected);
        Frame(); // logs once per system and setting
        auto logged = capture.Records();
        if (c.Logged) {
            ASSERT_EQ(logged.size(), 1u);
            EXPECT_NE(logged[0].Text.find(c.Logged), std::string::npos) << logged[0].Text;
        } else {
            EXPECT_TRUE(logged.empty());
        }
        Object::Destroy(ps->GetGameObject());
        Frame();
    }
}

TEST_F(ParticleTest, MaxParticlesCapsTheCount) {
    auto* ps = MakeSystem();
    ps->Main.MaxParticles = 12;
    // Only 12 of the 50 fit; a burst is cut off at the limit rather than refused as a whole.
    ps->Emission.Bursts.push_back({0.0f, 50});
    Activate(ps);
    Frame();
    EXPECT_EQ(ps->ParticleCount(), 12);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSamePositionsAndLeavesTheGameStreamAlone) {
    auto run = [this](uint32_t seed) {
        // Every run starts from a reset engine and fresh streams, so that the seed is the only
        // thing that differs between runs.
        Engine::Reset();
        ParticleSystem::ResetStreams(seed);
        // Puts the game's own stream in a known state, so that even one number drawn from it by
        // the particles would show in the comparison below.
        Random::InitState(99);
        auto* ps = MakeSystem();
        ps->Shape.ShapeType = ParticleShapeType::Sphere;
        // A random speed between 1 and 3, together with the sphere shape, makes the final
        // positions depend on the draws. With fixed values, different seeds could give the same
        // result.
        ps->Main.StartSpeed = ParticleMinMaxCurve(1, 3);
        ps->Main.GravityModifier = 1;
        ps->Emission.RateOverTime = 100;
        Activate(ps);
        Seconds(0.5);
        std::vector<Vector3> out;
        for (auto& p : ps->Particles())
            out.push_back(ps->WorldPosition(p));
        EXPECT_EQ(Random::State(), RandomStream(99).State())
            << "emitting takes nothing from the game's stream";
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    // 100 a second for 0.5 s is 50, and none has reached its 10 s lifetime. The size is asserted
    // first because two empty lists would also compare equal.
    ASSERT_EQ(a.size(), 50u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);

    // Two systems in one session draw from different streams.
    Engine::Reset();
    ParticleSystem::ResetStreams(7);
    auto* first = MakeSystem("First");
    auto* second = MakeSystem("Second");
    for (auto* ps : {first, second}) {
        ps->Shape.ShapeType = ParticleShapeType::Sphere;
        ps->Emission.Bursts.push_back({0.0f, 5});
        Activate(ps);
    }
    Frame();
    // The settings are identical, so equal first positions would mean that both systems drew the
    // same numbers.
    EXPECT_NE(first->Particles()[0].Position, second->Particles()[0].Position);
}

TEST_F(ParticleTest, StartValuesAndOverLifetimeModules) {
    auto* ps = MakeSystem();
    ps->Main.StartLifetime = ParticleMinMaxCurve(1, 2);
    EXPECT_FLOAT_EQ(ps->Main.StartLifetime.ConstantMax, 2.0f);
    ps->Main.StartColor = Color::Red();
    ps->Main.StartSize = 2;
    ps->Main.SimulationSpace = ParticleSimulationSpace::World;
    ps->GetGameObject()->GetTransform()->SetPosition({10, 0, 0});
    // Without a shape every particle starts at the emitter itself and heads along +z, so position
    // and velocity can be compared exactly.
    ps->Shape.Enabled = false;
    ps->Main.StartSpeed = 4;
    ps->Emission.Bursts.push_back({0.0f, 4});
    Activate(ps);
    Frame();
    for (auto& p : ps->Particles()) {
        EXPECT_GE(p.Lifetime, 1.0f);
        EXPECT_LE(p.Lifetime, 2.0f);
        EXPECT_EQ(p.StartColor, Color::Red());
        // The velocity is already 4 but the position has not changed: a particle is not moved in
        // the step that creates it.
        EXPECT_EQ(p.Position, Vector3(10, 0, 0)) << "world space: born at the emitter";
        EXPECT_EQ(p.Velocity, Vector3(0, 0, 4));
    }
    ps->Main.StartColor = Color::Blue();
    ps->Emit(1);
    EXPECT_EQ(ps->Particles().back().StartColor, Color::Blue())
        << "a new start colour applies to new particles";
    EXPECT_EQ(ps->Particles().front().StartColor, Color::Red());
    // No frame runs after this move. A position stored relative to the emitter would now read as
    // the origin, while a world position still reads (10, 0, 0).
    ps->GetGameObject()->GetTransform()->SetPosition({0, 0, 0});
    EXPECT_EQ(ps->WorldPosition(ps->Particles().back()), Vector3(10, 0, 0)) << "world particles stay put";
}

TEST_F(ParticleTest, SpriteShapeEmitsFromOpaqueTexelsOnly) {
    auto tex = std::make_shared<Texture2D>(8, 8, Color32(255, 255, 255, 0));
    // The single opaque texel. At 8 pixels per unit with the pivot at the corner, texel (6, 1)
    // covers x from 6/8 to 7/8 and y from 1/8 to 2/8, the limits checked below.
    tex->SetPixel(6, 1, Color32(255, 255, 255, 255));
    auto* ps = MakeSystem();
    ps->Shape.ShapeType = ParticleShapeType::Sprite;
    ps->Shape.Sprite = Sprite::Create(tex, Rect(0, 0, 8, 8), {0, 0}, 8);
    // At zero speed the particles stay where they were born, so their positions show the emission
    // area alone.
    ps->Main.StartSpeed = 0;
    ps->Emission.Bursts.push_back({0.0f, 20});
    Activate(ps);
    Frame();
    ASSERT_EQ(ps->ParticleCount(), 20);
    for (auto& p : ps->Particles()) {
        EXPECT_GE(p.Position.x, 0.75f);
        EXPECT_LE(p.Position.x, 0.875f);
        EXPECT_GE(p.Position.y, 0.125f);
        EXPECT_LE(p.Position.y, 0.25f);
    }
}

// A wall at z = wallZ, facing -z, on one object.
class FakeWall final : public ParticleCollisionQuery {
public:
    float WallZ = 2.0f;
    GameObject* Object = nullptr;
    Component* Collider = nullptr;
    // Counted so that a test can show that no casts are made once collision is off.
    int Casts = 0;
    int LastMask = 0;
    std::optional<ParticleCollisionHit> Cast(const Vector3& from, const Vector3& to, int layerMask) override {
        ++Casts;
        LastMask = layerMask;
        // Reports a hit only for a step that starts in front of the wall and ends on or behind it.
        // A start exactly on the wall does not count, so one crossing cannot be reported twice.
        if (!(from.z < WallZ && to.z >= WallZ)) return std::nullopt;
        // The fraction of the step at which the wall is met. The test above ensures from.z < to.z,
        // so the divisor is never 0. A step from 1.875 to 2.0 gives t = 1.
        float t = (WallZ - from.z) / (to.z - from.z);
        return ParticleCollisionHit{Vector3::LerpUnclamped(from, to, t), {0, 0, -1}, t, Collider, Object};
    }
};

// Records every object named in a collision message, in order. One sits on the wall and one on the
// system, because each side is told about the other.
struct HitCounter : Component, ParticleCollisionHandler {
    std::vector<GameObject*> Heard;
    void OnParticleCollision(GameObject* other) override { Heard.push_back(other); }
};

// Puts a wall 2 units in front of a system that fires ten particles straight at it. They share one
// path and speed, so all ten hit in the same step.
class ParticleCollisionTest : public ParticleTest {
protected:
    FakeWall Wall;
    HitCounter* WallListener = nullptr;
    HitCounter* SystemListener = nullptr;
    ParticleSystem* System = nullptr;
    void SetUp() override {
        ParticleTest::SetUp();
        Wall.Object = GameObject::Create("Wall");
        WallListener = Wall.Object->AddComponent<HitCounter>();
        // Any component can serve as the collider here; using the listener lets a test check that
        // events carry the one the query returned.
        Wall.Collider = WallListener;
        ParticleCollisionQuery::Install(&Wall);
        System = MakeSystem();
        SystemListener = System->GetGameObject()->AddComponent<HitCounter>();
        System->Shape.Enabled = false;
        System->Main.StartSpeed = 8;
        System->Collision.Enabled = true;
        // A mask with two separate bits set, which a test later reads back from the wall to see
        // that it was passed on unchanged.
        System->Collision.CollidesWith = 0x5;
        System->Collision.SendCollisionMessages = true;
        System->Emission.Bursts.push_back({0.0f, 10});
    }
    void TearDown() override {
        // The wall is a member of the fixture, so the global hook has to drop its pointer before
        // the fixture is destroyed.
        ParticleCollisionQuery::Install(nullptr);
        ParticleTest::TearDown();
    }
};

TEST_F(ParticleCollisionTest, DieOnHitCountsEveryHitAndMessagesOncePerObjectPerStep) {
    System->Collision.LifetimeLoss = 1;
    Activate(System);
    // 8 units/s at 1/64 s: the wall at z = 2 is reached in the 17th step.
    Frames(16);
    // Particles are born in the first step and move 8 / 64 = 0.125 units in each later one. After
    // 16 steps they are at 1.875, one move short of the wall.
    EXPECT_EQ(System->ParticleCount(), 10);
    EXPECT_TRUE(WallListener->Heard.empty());
    Frame();
    EXPECT_EQ(System->ParticleCount(), 0) << "lifetime loss 1 kills on the hit";
    std::vector<ParticleCollisionEvent> events;
    // All ten hits are kept as events, while each listener below hears a single message for the
    // step.
    EXPECT_EQ(System->GetCollisionEvents(Wall.Object, events), 10);
    ASSERT_EQ(events.size(), 10u);
    EXPECT_NEAR(events[0].Intersection.z, 2.0f, 1e-5f);
    EXPECT_EQ(events[0].Normal, Vector3(0, 0, -1));
    // The event holds the velocity of approach, still +8 along z, even though the particle dies
    // from the hit.
    EXPECT_EQ(events[0].Velocity, Vector3(0, 0, 8));
    EXPECT_EQ(events[0].ColliderComponent.Get(), WallListener);
    EXPECT_EQ(WallListener->Heard, std::vector<GameObject*>{System->GetGameObject()});
    EXPECT_EQ(SystemListener->Heard, std::vector<GameObject*>{Wall.Object});
    EXPECT_EQ(Wall.LastMask, 0x5) << "the cast filters by CollidesWith";
    Frame();
    EXPECT_EQ(System->GetCollisionEvents(Wall.Object, events), 0) << "events are the last step's";
}

TEST_F(ParticleCollisionTest, EachHitCarriesTheParticlesColourAtThatMoment) {
    System->Collision.LifetimeLoss = 1;
    System->Main.StartColor = ParticleMinMaxGradient(Color{1, 0, 0, 1});
    System->ColorOverLifetime.Enabled = true;
    System->ColorOverLifetime.Start = {1, 1, 1, 1};
    // This colour multiplies the start colour. At the hit, 0.25 s into a 0.5 s life, alpha has
    // faded from 1 to 0.5, so opaque red is reported as {1, 0, 0, 0.5}.
    System->ColorOverLifetime.End = {1, 1, 1, 0};
    System->Main.StartLifetime = 0.5f; // 16 steps of 1/64 s to the wall: the hit comes at half its life
    Activate(System);
    Frames(17);
    std::vector<ParticleCollisionEvent> events;
    ASSERT_EQ(System->GetCollisionEvents(Wall.Object, events), 10);
    for (auto& e : events)
        EXPECT_EQ(e.Color, (Color{1, 0, 0, 0.5f}));
}

TEST_F(ParticleCollisionTest, BounceReflectsAndDampenSlows) {
    // A bounce of 1 reverses the full speed and a dampen of 0.5 halves it: 8 becomes -8 and then
    // -4.
    System->Collision.Bounce = 1;
    System->Collision.Dampen = 0.5f;
    Activate(System);
    Frames(17);
    ASSERT_EQ(System->ParticleCount(), 10);
    for (auto& p : System->Particles()) {
        EXPECT_EQ(p.Velocity, Vector3(0, 0, -4));
        // Strictly in front of the wall, so the next step does not begin on or behind it.
        EXPECT_LT(p.Position.z, 2.0f);
    }
    EXPECT_EQ(WallListener->Heard.size(), 1u);
}

TEST_F(ParticleCollisionTest, NoMessagesWithoutSendCollisionMessagesAndNoCastsWithoutCollision) {
    System->Collision.SendCollisionMessages = false;
    Activate(System);
    Frames(17);
    EXPECT_TRUE(WallListener->Heard.empty());
    std::vector<ParticleCollisionEvent> events;
    // Switching messages off silences the listeners only; the events can still be read by polling.
    EXPECT_EQ(System->GetCollisionEvents(Wall.Object, events), 10);

    // Turned off during play. The particles outlive the hit unless LifetimeLoss is raised, as the
    // bounce test shows, so moving ones remain that would cause casts if collision were still on.
    System->Collision.Enabled = false;
    int casts = Wall.Casts;
    Frames(5);
    EXPECT_EQ(Wall.Casts, casts);
}

} // namespace
} // namespace heist::testing
