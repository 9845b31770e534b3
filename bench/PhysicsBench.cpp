// Physics and extras benchmarks: steps of both worlds, rebuilds, queries,
// the character controller, rope, spline, JSON and the web view.
#include "engine/core/GameObject.h"
#include "engine/extras/Json.h"
#include "engine/extras/Rope.h"
#include "engine/extras/Spline.h"
#include "engine/extras/SplineFollower.h"
#include "engine/extras/WebView.h"
#include "engine/log/Log.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CharacterController.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/sync/MainThreadQueue.h"
#include "engine/time/Engine.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace engine;

namespace {

// Every benchmark that touches the engine calls this first and last, so no objects or physics
// settings pass from one to the next. In between, each builds its scene through the small helpers,
// lets it settle where that matters, and times only the call under test. Positions come from the
// loop index or a fixed seed, so each run starts from the same layout.
void Fresh() {
    Engine::Reset();
    Physics::ResetSettings();
    Physics2D::ResetSettings();
    Log::SetLevel(LogLevel::Error);
}

// Makes a box collider without a rigidbody; callers that want it to move add one, as the dense
// pile does.
GameObject* Box3(const char* name, Vector3 p, Vector3 size, bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->GetTransform()->SetPosition(p);
    auto* c = go->AddComponent<BoxCollider>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return go;
}

// A linear congruential step: the product wraps at 32 bits, which is well defined for unsigned
// values. The low 8 bits are dropped, as they are the least random, leaving 24.
uint32_t Lcg(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}
// The 24-bit value is divided by 2^24, so the result lies in [0, 1); the largest, 16777215 /
// 16777216, is still exact in a float and below 1.
float Rnd(uint32_t& s) {
    return float(Lcg(s)) / float(1 << 24);
}

} // namespace

// 200 bodies resting on a floor among 50 static triggers (they may sleep, as in play).
static void BM_Physics3DStep200BodiesOnFloor50Triggers(benchmark::State& state) {
    Fresh();
    // A box of height 1 centred at -0.5 has its top face at y = 0, the level the bodies come to
    // rest on.
    Box3("Floor", {0, -0.5f, 0}, {60, 1, 60});
    uint32_t seed = 7;
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("Body");
        // Integer division lays out the grid: i = 137 gives column 17, layer 1 and row 6, so (14,
        // 1.5, 2). The second hundred starts one unit higher but in rows of its own (z from 0 to
        // 8), so it isn't stacked on the first.
        go->GetTransform()->SetPosition(
            {float(i % 20) * 2 - 20, 0.5f + float(i / 100), float(i / 20 % 10) * 2 - 10});
        // Spheres and boxes alternate, so the step meets both kinds of contact with the floor.
        if (i % 2)
            go->AddComponent<SphereCollider>();
        else
            go->AddComponent<BoxCollider>();
        go->AddComponent<Rigidbody>();
    }
    // x falls in [-20, 20) and z in [-10, 10), over the area of the bodies. The braces fix the
    // order of the two draws, x first, so the layout is the same with any compiler.
    for (int i = 0; i < 50; ++i)
        Box3("Zone", {Rnd(seed) * 40 - 20, 1, Rnd(seed) * 20 - 10}, {2, 2, 2}, true);
    // Two simulated seconds (100 x 0.02) let the bodies land before the timing starts.
    for (int i = 0; i < 100; ++i)
        Physics::Simulate(0.02f);
    for (auto _ : state)
        Physics::Simulate(0.02f);
    Fresh();
}
BENCHMARK(BM_Physics3DStep200BodiesOnFloor50Triggers)->Unit(benchmark::kMicrosecond);

// A dense pile of 200 boxes, kept awake.
static void BM_Physics3DStepDensePile200Boxes(benchmark::State& state) {
    Fresh();
    Box3("Floor", {0, -0.5f, 0}, {30, 1, 30});
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 200; ++i) {
        // Eight layers of 5 x 5 boxes, 0.6 apart for a size of 0.5, so none overlap at the start.
        // For i = 137 the layer is 5 and both other indices are 2, which gives (0, 3.3, 0).
        auto* go = Box3(
            "Box", {float(i % 5) * 0.6f - 1.2f, 0.3f + float(i / 25) * 0.6f, float(i / 5 % 5) * 0.6f - 1.2f},
            {0.5f, 0.5f, 0.5f});
        bodies.push_back(go->AddComponent<Rigidbody>());
    }
    for (int i = 0; i < 100; ++i)
        Physics::Simulate(0.02f);
    for (auto _ : state) {
        // A settled pile would fall asleep and cost next to nothing, so each body is woken before
        // every step.
        for (auto* b : bodies)
            b->WakeUp();
        Physics::Simulate(0.02f);
    }
    Fresh();
}
BENCHMARK(BM_Physics3DStepDensePile200Boxes)->Unit(benchmark::kMicrosecond);

// 50 triggers moved by their transforms each step: only overlap bookkeeping.
static void BM_Physics3DStep50TriggersMovedByTransform(benchmark::State& state) {
    Fresh();
    std::vector<Transform*> triggers;
    for (int i = 0; i < 50; ++i)
        triggers.push_back(Box3("Zone", {float(i) * 1.5f, 0, 0}, {1, 1, 1}, true)->GetTransform());
    // The posts stand 4 apart along the line of the triggers, so the moving triggers enter and
    // leave them.
    for (int i = 0; i < 20; ++i)
        Box3("Post", {float(i) * 4, 0, 0}, {0.5f, 3, 0.5f});
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The offset grows by 0.05 per frame up to 1.95 and then jumps back to 0 at every 40th
        // frame. The triggers so stay in reach of the posts however long the benchmark runs.
        for (size_t i = 0; i < triggers.size(); ++i)
            triggers[i]->SetPosition({float(i) * 1.5f + float(frame % 40) * 0.05f, 0, 0});
        Physics::Simulate(0.02f);
    }
    Fresh();
}
BENCHMARK(BM_Physics3DStep50TriggersMovedByTransform)->Unit(benchmark::kMicrosecond);

namespace {
// A 10 x 10 terrain of square blocks, each its outline as an edge collider.
std::vector<EdgeCollider2D*> Terrain2D() {
    std::vector<EdgeCollider2D*> blocks;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            auto* go = GameObject::Create("Block");
            // The rows run from y = -10 up to -1, so the top of the terrain is at y = 0, and the
            // columns cover x from -5 to 5.
            go->GetTransform()->SetPosition({float(x) - 5, float(y) - 10, 0});
            auto* e = go->AddComponent<EdgeCollider2D>();
            // The first point is repeated at the end, since an edge collider doesn't close its own
            // outline.
            e->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
            blocks.push_back(e);
        }
    return blocks;
}
} // namespace

static void BM_Physics2DStep200CirclesOnEdgeTerrain(benchmark::State& state) {
    Fresh();
    Terrain2D();
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("Ball");
        // Ten rows of twenty balls, 0.5 apart. With a radius of 0.2 they don't touch at the start,
        // and the lowest row hangs 0.3 above the terrain.
        go->GetTransform()->SetPosition({float(i % 20) * 0.5f - 5, 0.5f + float(i / 20) * 0.5f, 0});
        go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        go->AddComponent<Rigidbody2D>();
    }
    // Lets the balls fall and settle first, so that the timed steps don't include the drop.
    for (int i = 0; i < 100; ++i)
        Physics2D::Simulate(0.02f);
    for (auto _ : state)
        Physics2D::Simulate(0.02f);
    Fresh();
}
BENCHMARK(BM_Physics2DStep200CirclesOnEdgeTerrain)->Unit(benchmark::kMicrosecond);

// One block's outline rebuilt as 8 chains, with the wake query around it.
static void BM_Physics2DBlockEdgeRebuild8Chains(benchmark::State& state) {
    Fresh();
    Terrain2D();
    auto* block = GameObject::Create("Clipped");
    std::vector<EdgeCollider2D*> chains;
    for (int i = 0; i < 8; ++i)
        chains.push_back(block->AddComponent<EdgeCollider2D>());
    // The balls are placed just above the chains, so there are bodies near the outline when it
    // changes.
    for (int i = 0; i < 20; ++i) {
        auto* go = GameObject::Create("Ball");
        go->GetTransform()->SetPosition({float(i % 5) * 0.4f, 0.3f, 0});
        go->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
        go->AddComponent<Rigidbody2D>();
    }
    // One step brings the new colliders and bodies into the world before the first rebuild is
    // timed.
    Physics2D::Simulate(0.02f);
    int k = 0;
    for (auto _ : state) {
        ++k;
        // The dip changes on every iteration, so no rebuild gets the points it already has: k = 10
        // gives w = 0.03 and a dip to -0.08.
        float w = 0.01f * float(k % 7);
        for (int i = 0; i < 8; ++i) {
            float x = float(i) * 0.25f;
            chains[size_t(i)]->SetPoints(
                {{x, 0}, {x + 0.1f, -0.05f - w}, {x + 0.2f, 0}, {x + 0.2f, -0.3f}, {x, -0.3f}, {x, 0}});
        }
        // Applies the new outlines without a step, which keeps the timing to the rebuild itself.
        Physics2D::SyncTransforms();
        // The step that follows a clip in play; Box2D's move buffer only empties there.
        state.PauseTiming();
        Physics2D::Simulate(0.02f);
        state.ResumeTiming();
    }
    Fresh();
}
BENCHMARK(BM_Physics2DBlockEdgeRebuild8Chains)->Unit(benchmark::kMicrosecond);

namespace {
// Twenty rows of 25 unit boxes, 2 apart, spread evenly over layers 8 to 11. Cell 137 is at (-1, 0,
// -10) on layer 9.
void Grid500() {
    for (int i = 0; i < 500; ++i) {
        auto* go = Box3("Cell", {float(i % 25) * 2 - 25, 0, float(i / 25) * 2 - 20}, {1, 1, 1});
        go->SetLayer(8 + i % 4);
    }
}
} // namespace

static void BM_Physics3DRaycast1000Against500WithMask(benchmark::State& state) {
    Fresh();
    Grid500();
    // Layers 8 and 10 hold half of the cells, so the mask turns away the other 250.
    int mask = (1 << 8) | (1 << 10);
    // The grid was placed but never stepped, so its positions are brought into the physics world
    // here, before the timing.
    Physics::SyncTransforms();
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 1000; ++i) {
            // The rays start 5 above the grid and lean slightly. Ray 0 starts at (-25, 5, -20) and
            // has moved to about (-24.55, 0.5, -19.78) at the top of the cells, still over cell 0,
            // which is on layer 8 and so counts as a hit.
            Ray r({float(i % 50) - 25, 5, float(i / 50) * 2 - 20}, {0.1f, -1, 0.05f});
            hits += Physics::Raycast(r, 20, mask).has_value() ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    Fresh();
}
BENCHMARK(BM_Physics3DRaycast1000Against500WithMask)->Unit(benchmark::kMicrosecond);

static void BM_Physics3DRaycastAllAcross500(benchmark::State& state) {
    Fresh();
    Grid500();
    Physics::SyncTransforms();
    for (auto _ : state) {
        // Runs along the row at z = 0 from x = -30 to 70, so it passes through all 25 of that
        // row's cells, from -25 to 23.
        auto hits = Physics::RaycastAll(Ray({-30, 0, 0}, {1, 0, 0}), 100);
        benchmark::DoNotOptimize(hits.size());
    }
    Fresh();
}
BENCHMARK(BM_Physics3DRaycastAllAcross500)->Unit(benchmark::kMicrosecond);

// Walking into a corner among 200 boxes: each Move slides several times.
static void BM_Physics3DControllerMoveAmong200Boxes(benchmark::State& state) {
    Fresh();
    Box3("Floor", {0, -0.5f, 0}, {100, 1, 100});
    for (int i = 0; i < 200; ++i)
        Box3("Crate", {float(i % 20) * 3 - 30, 0.5f, float(i / 20) * 3 + 3}, {1, 1, 1});
    // The near faces of the two walls are at x = 1.75 and z = 1.25, and they form the corner that
    // the runner is pushed into.
    Box3("WallX", {2, 1, 0}, {0.5f, 2, 4});
    Box3("WallZ", {0, 1, 1.5f}, {4, 2, 0.5f});
    auto* go = GameObject::Create("Runner");
    go->GetTransform()->SetPosition({0, 0.02f, 0});
    auto* cc = go->AddComponent<CharacterController>();
    cc->SetCenter({0, 1, 0});
    cc->SetRadius(0.4f);
    // A first move downwards, outside the timing, brings the runner from its 0.02 gap to the
    // floor.
    cc->Move({0, -0.1f, 0});
    for (auto _ : state) {
        // At 0.05 a move, a radius of 0.4 meets the z wall after about 17 moves and the x wall
        // after about 27. From then on every move presses into the corner, which is the case being
        // measured.
        cc->Move({0.05f, -0.02f, 0.05f});
        benchmark::DoNotOptimize(cc->LastFlags());
    }
    Fresh();
}
BENCHMARK(BM_Physics3DControllerMoveAmong200Boxes)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsRopeStep40Particles10Iterations(benchmark::State& state) {
    Fresh();
    auto* anchor = GameObject::Create("Anchor")->GetTransform();
    anchor->SetPosition({0, 10, 0});
    auto* rope = GameObject::Create("Rope")->AddComponent<Rope>();
    rope->AddAttachment(0, anchor);
    rope->Build(40, 0.1f);
    int k = 0;
    for (auto _ : state) {
        // The anchor swings one unit to each side, a full swing taking about 126 steps, so the
        // rope is kept moving and can't come to rest.
        anchor->SetPosition({std::sin(float(++k) * 0.05f), 10, 0});
        rope->Simulate(0.02f);
    }
    Fresh();
}
BENCHMARK(BM_PhysicsRopeStep40Particles10Iterations)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsSplineFollowerUpdateWithRebuild(benchmark::State& state) {
    Fresh();
    auto* path = GameObject::Create("Path");
    auto* spline = path->AddComponent<Spline>();
    // The spline takes references, while the loop moves the same transforms through the plain
    // pointers in raw.
    std::vector<Ref<Transform>> pts;
    std::vector<Transform*> raw;
    for (int i = 0; i < 3; ++i) {
        auto* t = GameObject::Create("P", path)->GetTransform();
        t->SetPosition({float(i) * 5, float(i % 2), 0});
        pts.emplace_back(t);
        raw.push_back(t);
    }
    spline->SetControlPoints(pts);
    auto* follower = GameObject::Create("Runner")->AddComponent<SplineFollower>();
    follower->SetSpline(spline);
    follower->Speed = 0; // the update's cost, not its travel
    int k = 0;
    for (auto _ : state) {
        raw[1]->SetPosition({5, std::sin(float(++k) * 0.1f), 0}); // forces the arc-length rebuild
        follower->Update();
    }
    Fresh();
}
BENCHMARK(BM_PhysicsSplineFollowerUpdateWithRebuild)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsJsonParse100KiBConfig(benchmark::State& state) {
    std::string text = "{\"entries\": [";
    // Adds whole entries until the text reaches 102400 bytes, so the result is slightly longer
    // than that. Entry 3 has enabled true, weight 0.750000 and 3 as its last tag, so strings,
    // booleans, numbers and nested arrays all occur.
    for (int i = 0; text.size() < 100 * 1024; ++i) {
        if (i) text += ",";
        text += "{\"key\": \"config_value_" + std::to_string(i) +
                "\", \"enabled\": " + (i % 2 ? "true" : "false") +
                ", \"weight\": " + std::to_string(i * 0.25) + ", \"tags\": [\"a\", \"b\", " +
                std::to_string(i) + "]}";
    }
    text += "]}";
    for (auto _ : state) {
        auto v = Json::Parse(text);
        benchmark::DoNotOptimize(v.has_value());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_PhysicsJsonParse100KiBConfig)->Unit(benchmark::kMicrosecond);

static void BM_PhysicsWebViewLoadPixelPageAndTwoEvaluations(benchmark::State& state) {
    Fresh();
    // The process id keeps the page of one run apart from that of another.
    auto dir = std::filesystem::temp_directory_path() / ("heist-bench-web-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "pixel.html") << R"(<script>
!function(f,b,e,v,n,t,s){if(f.fbq)return;n=f.fbq=function(){n.callMethod?
n.callMethod.apply(n,arguments):n.queue.push(arguments)};if(!f._fbq)f._fbq=n;
n.push=n;n.loaded=!0;n.version='2.0';n.queue=[];t=b.createElement(e);t.async=!0;
t.src=v;s=b.getElementsByTagName(e)[0];s.parentNode.insertBefore(t,s)}(window,
document,'script','https://pixel.example/events.js');
fbq('init', '1234'); fbq('track', 'PageView');
</script>)";
    // The assets path is shared by all web views, so the old value is kept and put back at the
    // end.
    std::string oldRoot = WebView::StreamingAssetsPath();
    WebView::SetStreamingAssetsPath(dir.string());
    auto* view = GameObject::Create("Web")->AddComponent<WebView>();
    int answers = 0;
    for (auto _ : state) {
        view->Load("pixel.html");
        view->EvaluateJavaScript("fbq('track', 'Purchase', {value: 1.5, currency: 'USD'})",
                                 [&](const std::string&, const std::string&) { ++answers; });
        // The page's script queues its calls as long as callMethod is unset. On a freshly loaded
        // page init, PageView and the Purchase above would make this 3.
        view->EvaluateJavaScript("fbq.queue.length",
                                 [&](const std::string&, const std::string&) { ++answers; });
        // Drained within the iteration, so that queued answers are handled in the timing and don't
        // pile up from one load to the next.
        MainThreadQueue::Drain();
    }
    benchmark::DoNotOptimize(answers);
    WebView::SetStreamingAssetsPath(oldRoot);
    // The view is torn down before the directory it loaded its page from is deleted.
    Fresh();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PhysicsWebViewLoadPixelPageAndTwoEvaluations)->Unit(benchmark::kMicrosecond);
