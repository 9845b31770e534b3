// Destructible terrain: one default circle clip (diameter 1.2, 10 segments)
// over a seam corner, so it touches four 1-unit blocks, with the blocks'
// mesh and edge-collider rebuild and the wake query around the new edges;
// the same clip on a 40 x 40 slab (the cost must follow the blocks touched,
// not the slab); and a slab after 1,000 overlapping clips, its vertex count
// and the cost of one more clip there.
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/time/Engine.h"
#include "minigames/terrain/CircleClipper.h"
#include "minigames/terrain/LaserCutterClippers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

namespace {

namespace TC = MiniGame::TerrainCore;

// The tolerance our terrain scenes author: 2 % of a block.
constexpr float AuthoredEpsilonPercent = 2.0f;
constexpr float DefaultRadius = 0.6f;

class Circle : public TC::IClip {
public:
    engine::Vector2 centre;
    float radius = DefaultRadius;
    TC::ClipBounds GetBounds() const override { return TC::CircleBounds(centre, radius); }
    std::vector<TC::IntPoint> GetVertices() const override { return TC::CircleOutline(centre, radius, 10); }
    bool CheckBlockOverlapping(const engine::Vector2& p, float size) const override {
        return TC::CircleSquareOverlap(centre, radius, p, size);
    }
};

void Fresh() {
    engine::Engine::Reset();
    engine::Physics2D::ResetSettings();
    engine::Log::SetLevel(engine::LogLevel::Error);
}

TC::DestructibleTerrain* Slab(int resolution) {
    auto* go = engine::GameObject::Create("Terrain");
    auto* terrain = go->AddComponent<
        MiniGame::LaserCutter_Minigame::LaserCutter_Scripts::DestructibleMesh::DestructibleTerrain>();
    terrain->resolutionX = resolution;
    terrain->resolutionY = resolution;
    terrain->blockSize = 1.0f;
    terrain->simplifyEpsilonPercent = AuthoredEpsilonPercent;
    terrain->Initialize();
    // Balls resting on the top row: what the wake query finds.
    for (int i = 0; i < 20; ++i) {
        auto* ball = engine::GameObject::Create("Ball");
        ball->GetTransform()->SetPosition({0.5f + float(i % resolution), float(resolution) + 0.3f, 0});
        ball->AddComponent<engine::CircleCollider2D>()->SetRadius(0.25f);
        ball->AddComponent<engine::Rigidbody2D>();
    }
    for (int i = 0; i < 60; ++i)
        engine::Physics2D::Simulate(0.02f);
    return terrain;
}

// The clip, the colliders' rebuild and the wake query around them; the step
// that follows in play runs untimed (Box2D's move buffer only empties there).
void TimedClip(benchmark::State& state, TC::DestructibleTerrain& terrain, const TC::IClip& clip) {
    terrain.ExecuteClip(clip);
    engine::Physics2D::SyncTransforms();
    state.PauseTiming();
    engine::Physics2D::Simulate(0.02f);
    state.ResumeTiming();
}

// Puts block (x, y) back to a whole square, as the grid starts.
void Restore(TC::DestructibleTerrain& terrain, int x, int y) {
    const int64_t s = terrain.blockSizeScaled;
    TC::Polygon square{
        {x * s, (y + 1) * s}, {x * s, y * s}, {(x + 1) * s, y * s}, {(x + 1) * s, (y + 1) * s}};
    terrain.BlockAt(x, y)->UpdateGeometryWithMoreVertices({square}, terrain.width, terrain.height,
                                                          terrain.depth, terrain.SimplificationFor(x, y));
}

// The clip over the seam corner nearest the slab's middle, on whole blocks
// each run: the four blocks are put back, untimed, before it.
void ClipFourWholeBlocks(benchmark::State& state, int resolution) {
    Fresh();
    TC::DestructibleTerrain* terrain = Slab(resolution);
    Circle clip;
    const int c = resolution / 2;
    clip.centre = engine::Vector2(float(c), float(c));
    for (auto _ : state) {
        state.PauseTiming();
        for (int x = c - 1; x <= c; ++x)
            for (int y = c - 1; y <= c; ++y)
                Restore(*terrain, x, y);
        engine::Physics2D::SyncTransforms();
        engine::Physics2D::Simulate(0.02f);
        state.ResumeTiming();
        TimedClip(state, *terrain, clip);
    }
    Fresh();
}

} // namespace

// The same clip on a 10 x 10 and a 40 x 40 slab.
static void BM_TerrainCircleClipFourBlocks(benchmark::State& state, int resolution) {
    ClipFourWholeBlocks(state, resolution);
}
BENCHMARK_CAPTURE(BM_TerrainCircleClipFourBlocks, Of10x10, 10)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_TerrainCircleClipFourBlocks, Of40x40, 40)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 1,000 clips wandering over the middle of a 10 x 10 slab, every one
// overlapping the last; then one more clip there is timed, and the counters
// say how many points and mesh vertices the slab holds.
static void BM_TerrainClipAfter1000OverlappingClips(benchmark::State& state) {
    Fresh();
    TC::DestructibleTerrain* terrain = Slab(10);
    Circle clip;
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / float(1 << 24);
    };
    engine::Vector2 at(5, 5);
    auto wander = [&] {
        at.x = std::clamp(at.x + (next() - 0.5f) * 0.8f, 2.0f, 8.0f);
        at.y = std::clamp(at.y + (next() - 0.5f) * 0.8f, 2.0f, 8.0f);
        clip.centre = at;
        clip.radius = 0.2f + 0.25f * next();
    };
    for (int i = 0; i < 1000; ++i) {
        wander();
        terrain->ExecuteClip(clip);
    }
    engine::Physics2D::SyncTransforms();
    engine::Physics2D::Simulate(0.02f);
    int64_t points = 0, vertices = 0;
    for (const auto& b : terrain->blocks) {
        for (const auto& p : b->polygons)
            points += int64_t(p.size());
        vertices += b->mesh->VertexCount();
    }
    state.counters["outlinePoints"] = double(points);
    state.counters["meshVertices"] = double(vertices);
    for (auto _ : state) {
        wander();
        TimedClip(state, *terrain, clip);
    }
    Fresh();
}
BENCHMARK(BM_TerrainClipAfter1000OverlappingClips)->Unit(benchmark::kMicrosecond);
