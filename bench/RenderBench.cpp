// Rendering benchmarks. Offscreen figures are llvmpipe on the CPU (the
// machine has no GPU); everything else runs on one core.
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/detail/RenderPipeline.h"
#include "engine/time/Engine.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace engine;

namespace {

// Measures the cost of whole frames, of frame preparation alone, and of particle, trail and line
// work. The mesh benchmarks share the scene from FiveHundredMeshes and vary the backend, the
// shadows or the part that is timed, while the two simulation benchmarks use no renderer and call
// Simulate directly. Objects and render settings outlive a single function, so each run begins
// with an engine reset. If Start fails it marks the run as skipped and returns false, and the
// caller must return without building a scene.
bool Start(benchmark::State& state, RenderBackend backend) {
    Engine::Reset();
    Render::ResetSettings();
    auto r = Renderer::Initialize(backend, 720, 1280);
    if (!r.Ok) state.SkipWithError(r.Error.c_str());
    return r.Ok;
}

// Leaves the engine and render settings reset, so the next benchmark starts from the same state
// whatever ran before it.
void Stop() {
    Renderer::Shutdown();
    Engine::Reset();
    Render::ResetSettings();
}

// The camera stands 12 up and 30 back, pitched 22 degrees down. Its centre line meets the ground
// 12 / tan(22) = about 29.7 ahead, close to z = 0, where the first row of balls lies.
Camera* SceneCamera() {
    auto* go = GameObject::Create("Main");
    go->GetTransform()->SetPosition({0, 12, -30});
    go->GetTransform()->SetEulerAngles({22, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->ClearFlags = CameraClearFlags::SolidColor;
    cam->BackgroundColor = Color(0.5f, 0.6f, 0.8f, 1);
    cam->Far = 200;
    return cam;
}

// 500 lit spheres of 192 triangles on a 25 x 20 grid in 5 materials, with fog and a sun.
Camera* FiveHundredMeshes(bool shadows) {
    Camera* cam = SceneCamera();
    auto mesh = Mesh::CreateSphere(12, 9);
    std::shared_ptr<Material> mats[5];
    for (int i = 0; i < 5; ++i) {
        mats[i] = std::make_shared<Material>(MaterialKind::Lit);
        mats[i]->SetColor(Color::HSVToRGB(float(i) / 5.0f, 0.6f, 0.9f));
    }
    for (int i = 0; i < 500; ++i) {
        auto* go = GameObject::Create("Ball");
        // The remainder picks the column and the integer division the row: ball 0 is at x = -24, z
        // = 0 and ball 499 (column 24, row 19) at x = 24, z = 38.
        go->GetTransform()->SetPosition({-24.0f + 2.0f * float(i % 25), 0.6f, float(i / 25) * 2.0f});
        go->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
        go->AddComponent<MeshFilter>()->SharedMesh = mesh;
        // Neighbours in a row differ in material, and as 25 is a multiple of 5 each column keeps
        // one. In creation order the material changes at every ball, which gives the sorting real
        // work.
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[i % 5]);
    }
    auto* ground = GameObject::Create("Ground");
    ground->GetTransform()->SetLocalScale({6, 1, 6});
    ground->GetTransform()->SetPosition({0, 0, 20});
    ground->AddComponent<MeshFilter>()->SharedMesh = Mesh::SharedPrimitive(PrimitiveType::Plane);
    ground->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(MaterialKind::Lit));
    auto* sunObject = GameObject::Create("Sun");
    sunObject->GetTransform()->SetEulerAngles({50, -30, 0});
    auto* sun = sunObject->AddComponent<Light>();
    sun->Shadows = shadows ? LightShadows::Hard : LightShadows::None;
    RenderSettings::Sun = sun;
    RenderSettings::Fog = true;
    RenderSettings::FogMode = FogMode::Linear;
    // Ball centres lie about 32 to 73 from the camera, inside the 20 to 90 ramp, so all of them
    // are partly fogged.
    RenderSettings::FogStartDistance = 20;
    RenderSettings::FogEndDistance = 90;
    QualitySettings::SetQualityLevel(2);
    // Set after the quality level, so that a distance belonging to the level cannot replace it.
    QualitySettings::SetShadowDistance(60);
    return cam;
}

void BM_RenderOffscreen500LitMeshes(benchmark::State& state) {
    if (!Start(state, RenderBackend::Offscreen)) return;
    FiveHundredMeshes(false);
    // One frame is drawn untimed, so shader compilation and other first-frame work stay out of the
    // loop.
    Renderer::RenderFrame();
    for (auto _ : state)
        Renderer::RenderFrame();
    Stop();
}
// Wall-clock time is used because llvmpipe rasterises on worker threads, whose work the main
// thread's CPU time would miss.
BENCHMARK(BM_RenderOffscreen500LitMeshes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderOffscreen500LitMeshesShadowMap1024(benchmark::State& state) {
    if (!Start(state, RenderBackend::Offscreen)) return;
    FiveHundredMeshes(true);
    Renderer::RenderFrame();
    for (auto _ : state)
        Renderer::RenderFrame();
    Stop();
}
BENCHMARK(BM_RenderOffscreen500LitMeshesShadowMap1024)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderCpuSide500LitMeshes(benchmark::State& state) {
    // Culling, collecting, sorting and shadow fitting, without a device.
    if (!Start(state, RenderBackend::Null)) return;
    // Shadows are on here because the shadow fitting is part of what is measured. The null frame
    // benchmark below has them off, so the two figures do not cover the same work.
    Camera* cam = FiveHundredMeshes(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(detail::Pipeline().PrepareCamera(*cam));
    Stop();
}
BENCHMARK(BM_RenderCpuSide500LitMeshes)->Unit(benchmark::kMicrosecond);

void BM_RenderNullFrame500LitMeshes(benchmark::State& state) {
    if (!Start(state, RenderBackend::Null)) return;
    FiveHundredMeshes(false);
    for (auto _ : state)
        Renderer::RenderFrame();
    Stop();
}
BENCHMARK(BM_RenderNullFrame500LitMeshes)->Unit(benchmark::kMicrosecond);

void BM_RenderFirstOffscreenFrame(benchmark::State& state) {
    // Start-up, shader compilation and the first frame of the 500-mesh scene.
    for (auto _ : state) {
        // Only Initialize and RenderFrame are timed; the reset, the scene build and Stop fall in
        // the pauses. Stop has to end every iteration, or the next Initialize would not be a fresh
        // start-up.
        state.PauseTiming();
        Engine::Reset();
        Render::ResetSettings();
        state.ResumeTiming();
        auto r = Renderer::Initialize(RenderBackend::Offscreen, 720, 1280);
        if (!r.Ok) {
            state.SkipWithError(r.Error.c_str());
            break;
        }
        state.PauseTiming();
        FiveHundredMeshes(false);
        state.ResumeTiming();
        Renderer::RenderFrame();
        state.PauseTiming();
        Stop();
        state.ResumeTiming();
    }
}
// The count is fixed at 5 because every iteration is a complete start-up; otherwise the library
// would choose how many to run.
BENCHMARK(BM_RenderFirstOffscreenFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// Four systems of 500 particles and 20 moving trails.
std::vector<GameObject*> ParticlesAndTrails() {
    SceneCamera();
    ParticleSystem::ResetStreams(1);
    for (int s = 0; s < 4; ++s) {
        auto* go = GameObject::Create("Sparks");
        // Kept inactive during set-up, so the burst at time 0 and the cap of 500 are in place
        // before the system first runs.
        go->SetActive(false);
        go->GetTransform()->SetPosition({-9.0f + 6.0f * float(s), 3, 10});
        auto* ps = go->AddComponent<ParticleSystem>();
        // At 60 steps a second, 1000 s is 60,000 frames. With no emission over time either, the
        // load stays at the burst's 500 particles.
        ps->Main.StartLifetime = 1000.0f;
        ps->Main.StartSpeed = ParticleMinMaxCurve(0.5f, 2.0f);
        ps->Main.MaxParticles = 500;
        ps->Shape.ShapeType = ParticleShapeType::Sphere;
        ps->Emission.RateOverTime = 0;
        ps->Emission.Bursts.push_back({0.0f, 500});
        go->SetActive(true);
    }
    std::vector<GameObject*> movers;
    for (int t = 0; t < 20; ++t) {
        auto* go = GameObject::Create("Comet");
        auto* trail = go->AddComponent<TrailRenderer>();
        trail->Time = 1.0f;
        trail->MinVertexDistance = 0.05f;
        trail->StartWidth = 0.3f;
        movers.push_back(go);
    }
    return movers;
}

// The position depends only on the frame and the index, so every run follows the same paths. Comet
// i runs i radians ahead of comet 0, which starts at (8, 4, 10). The angle grows by 0.05 a frame,
// moving a comet at most 0.4 in x.
void MoveComets(std::vector<GameObject*>& movers, int frame) {
    for (size_t i = 0; i < movers.size(); ++i) {
        float a = float(frame) * 0.05f + float(i);
        movers[i]->GetTransform()->SetPosition(
            {std::cos(a) * 8.0f, 4 + std::sin(a * 1.3f) * 3.0f, 10 + float(i) * 0.3f});
    }
}

void BM_RenderOffscreen2000ParticlesAnd20Trails(benchmark::State& state) {
    if (!Start(state, RenderBackend::Offscreen)) return;
    // Frames come from Engine::Step here, not from RenderFrame, so the render module is installed
    // first and removed again before Stop.
    Render::Install();
    auto movers = ParticlesAndTrails();
    int frame = 0;
    // Trail points last 1 s, so 60 steps of 1/60 s bring the trails to their full length before
    // timing begins.
    for (; frame < 60; ++frame) {
        MoveComets(movers, frame);
        Engine::Step(1.0 / 60.0);
    }
    for (auto _ : state) {
        MoveComets(movers, frame++);
        Engine::Step(1.0 / 60.0);
    }
    Render::Uninstall();
    Stop();
}
BENCHMARK(BM_RenderOffscreen2000ParticlesAnd20Trails)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderSimulate5000Particles(benchmark::State& state) {
    Engine::Reset();
    ParticleSystem::ResetStreams(1);
    auto* go = GameObject::Create("Many");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Main.StartLifetime = 1e6f;
    ps->Main.MaxParticles = 5000;
    ps->Main.GravityModifier = 1;
    ps->Emission.RateOverTime = 0;
    // Fills the system to its cap in one call. The lifetime of 1e6 s and the zero rate then hold
    // the count steady, and the counter reports it.
    ps->Emit(5000);
    for (auto _ : state)
        ps->Simulate(1.0f / 60.0f);
    state.counters["particles"] = double(ps->ParticleCount());
    Engine::Reset();
}
BENCHMARK(BM_RenderSimulate5000Particles)->Unit(benchmark::kMicrosecond);

// A floor at y = 0 facing up: the cheapest stand-in for a world raycast.
class FloorQuery final : public ParticleCollisionQuery {
public:
    // Hits only when the segment starts at or above the floor and ends below it, which also keeps
    // the divisor above zero. From y = 0.5 to y = -0.5, t = 0.5 / 1 = 0.5, halfway along. A start
    // exactly on the floor gives t = 0.
    std::optional<ParticleCollisionHit> Cast(const Vector3& from, const Vector3& to, int) override {
        if (!(from.y >= 0 && to.y < 0)) return std::nullopt;
        float t = from.y / (from.y - to.y);
        return ParticleCollisionHit{Vector3::LerpUnclamped(from, to, t), {0, 1, 0}, t, nullptr, nullptr};
    }
};

void BM_RenderSimulate1000ParticlesWithCollision(benchmark::State& state) {
    Engine::Reset();
    ParticleSystem::ResetStreams(1);
    FloorQuery floor;
    // The installed pointer refers to a local object, so it must be cleared before this function
    // returns.
    ParticleCollisionQuery::Install(&floor);
    auto* go = GameObject::Create("Bouncers");
    go->GetTransform()->SetPosition({0, 2, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->Main.StartLifetime = 1e6f;
    ps->Main.MaxParticles = 1000;
    ps->Main.GravityModifier = 1;
    ps->Main.SimulationSpace = ParticleSimulationSpace::World;
    ps->Shape.ShapeType = ParticleShapeType::Sphere;
    ps->Collision.Enabled = true;
    ps->Collision.Bounce = 0.8f;
    ps->Emission.RateOverTime = 0;
    ps->Emit(1000);
    for (auto _ : state)
        ps->Simulate(1.0f / 60.0f);
    ParticleCollisionQuery::Install(nullptr);
    Engine::Reset();
}
BENCHMARK(BM_RenderSimulate1000ParticlesWithCollision)->Unit(benchmark::kMicrosecond);

void BM_RenderTrail100PointsAndLine400Points(benchmark::State& state) {
    // Geometry for one camera: a trail of 100 points and a line of 400.
    if (!Start(state, RenderBackend::Null)) return;
    Camera* cam = SceneCamera();
    auto* go = GameObject::Create("Comet");
    auto* trail = go->AddComponent<TrailRenderer>();
    // Each step moves the object about 0.5, well over the 0.01 minimum, and the 100 steps last
    // under 2 s against a lifetime of 100 s, so points are added and none expires.
    trail->Time = 100.0f;
    trail->MinVertexDistance = 0.01f;
    for (int i = 0; i < 100; ++i) {
        go->GetTransform()->SetPosition({std::cos(float(i) * 0.1f) * 5, std::sin(float(i) * 0.1f) * 5, 10});
        Engine::Step(1.0 / 60.0);
        // The render module is not installed in this benchmark, so the trail is advanced by hand
        // after the clock moves.
        trail->Simulate();
    }
    auto* line = GameObject::Create("Wave")->AddComponent<LineRenderer>();
    line->SetPositionCount(400);
    for (int i = 0; i < 400; ++i)
        line->SetPosition(i, {-10.0f + float(i) * 0.05f, std::sin(float(i) * 0.2f), 5});
    for (auto _ : state)
        benchmark::DoNotOptimize(detail::Pipeline().PrepareCamera(*cam));
    // Reports the points the trail really holds, which need not be exactly 100.
    state.counters["trail_points"] = double(trail->PositionCount());
    Stop();
}
BENCHMARK(BM_RenderTrail100PointsAndLine400Points)->Unit(benchmark::kMicrosecond);

} // namespace
