// A scripted scene in a fresh world ends in poses (and trigger visits) whose
// hash is pinned: a change in the step order, the solver settings or the
// contact book-keeping shows up here, across builds and processes alike.
#include "tests/engine/physics3d/Physics3DFixture.h"

#include "engine/math/RandomStream.h"

#include <cstring>

using namespace engine;

namespace {

class Determinism3D : public heist::testing::Physics3DTest {
protected:
    // 600 steps: a pile of boxes and balls, a kinematic sweeper moved by its
    // transform, impulses now and then, and triggers counting visitors.
    static uint64_t RunScene() {
        Engine::Reset();
        Physics::ResetSettings();
        Box("Floor", {0, -0.5f, 0}, {30, 1, 30});
        std::vector<Transform*> bodies;
        uint32_t seed = 12345;
        auto rnd = [&] {
            seed = seed * 1664525u + 1013904223u;
            return float(seed >> 8) / float(1 << 24);
        };
        for (int i = 0; i < 40; ++i) {
            Vector3 p(rnd() * 6 - 3, 1 + float(i) * 0.6f, rnd() * 6 - 3);
            GameObject* g =
                (i % 2) ? Sphere("Ball", p, 0.3f + rnd() * 0.2f) : Box("Box", p, {0.5f, 0.5f, 0.5f});
            g->GetTransform()->SetEulerAngles({rnd() * 90, rnd() * 90, 0});
            g->AddComponent<Rigidbody>()->SetMass(0.5f + rnd());
            bodies.push_back(g->GetTransform());
        }
        auto* sweeper = Box("Sweeper", {-8, 0.5f, 0}, {0.5f, 1, 8});
        sweeper->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* zone = Box("Zone", {4, 1, 4}, {3, 2, 3}, true);
        zone->AddComponent<heist::testing::ContactRecorder>();
        for (int step = 0; step < 600; ++step) {
            sweeper->GetTransform()->SetPosition({-8 + float(step % 300) * 0.05f, 0.5f, 0});
            if (step % 97 == 0)
                bodies[size_t(step / 97) % bodies.size()]->GetComponent<Rigidbody>()->AddForce(
                    {2, 4, 1}, ForceMode::Impulse);
            FixedFrame();
        }
        uint64_t h = 1469598103934665603ull;
        auto mix = [&](float f) {
            uint32_t bits;
            std::memcpy(&bits, &f, 4);
            h = (h ^ bits) * 1099511628211ull;
        };
        for (Transform* t : bodies) {
            Vector3 p = t->Position();
            Quaternion q = t->Rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
                mix(f);
        }
        for (auto& line : heist::testing::ContactLog())
            for (char c : line)
                h = (h ^ uint8_t(c)) * 1099511628211ull;
        return h;
    }
};

} // namespace

// Bullet from Debian's libbullet; a deliberate change to the scene or the
// world rewrites this value, with the reason in the commit.
constexpr uint64_t GoldenPoseHash = 0xd7cbc457419dff1eull;

TEST_F(Determinism3D, ScriptedSceneEndsInThePinnedPoseHash) {
    uint64_t hash = RunScene();
    EXPECT_EQ(hash, GoldenPoseHash) << std::hex << "pose hash 0x" << hash;
}
