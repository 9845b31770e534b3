// What the player touches and sees move: UI layout and hit tests, label
// changes, pointer dispatch, animators and painting.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/extras/ChangeCounter.h"
#include "engine/extras/PaintableTexture.h"
#include "engine/extras/Painting.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Render.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/time/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Measures UI, input, animation and painting, with small scenes built in code instead of game
// content. Boot clears the engine, the input and the event system and starts the UI on a null
// renderer at 720 x 1280, so the UI and pointer benchmarks time CPU work only; they shut the
// renderer down and reset the engine at the end. MakeCanvas and FillCanvas supply the interface.
// The animator and painting benchmarks draw nothing and need only the engine reset.
void Boot() {
    Engine::Reset();
    Input::Reset();
    EventSystem::Reset();
    Render::Install();
    Renderer::Initialize(RenderBackend::Null, 720, 1280);
    ui::UISystem::Install();
}

ui::Canvas* MakeCanvas() {
    auto* go = GameObject::Create("Canvas");
    go->AddComponent<RectTransform>();
    auto* c = go->AddComponent<ui::Canvas>();
    c->UpdateRootLayout();
    return c;
}

// n images in a grid of panels (rows of 10 under a stretched panel each).
void FillCanvas(ui::Canvas* canvas, int n, float offsetX = 0) {
    // The panel is kept across passes and replaced at every tenth image. Rows share 30 bands of
    // the canvas height and wrap round: image 305 is in row 30, which lands on band 0 again. So
    // 300 images fill each band once, while 2000 make 200 rows stacked six or seven deep.
    GameObject* panel = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 10 == 0) {
            panel = GameObject::Create("Row", canvas->GetGameObject());
            auto* rt = panel->AddComponent<RectTransform>();
            rt->SetAnchorMin({0, float(i / 10 % 30) / 30.0f});
            rt->SetAnchorMax({1, float(i / 10 % 30 + 1) / 30.0f});
            rt->SetSizeDelta({0, 0});
        }
        auto* go = GameObject::Create("Cell", panel);
        auto* rt = go->AddComponent<RectTransform>();
        // Anchors give each cell a tenth of the row: image 7 spans 0.7 to 0.8 of its width. The
        // negative size delta then leaves a gap of 4 between neighbours.
        rt->SetAnchorMin({float(i % 10) / 10.0f, 0});
        rt->SetAnchorMax({float(i % 10 + 1) / 10.0f, 1});
        rt->SetSizeDelta({-4 + offsetX, -4});
        go->AddComponent<ui::Image>();
    }
}

void BM_UICanvasLayoutAndHitTest300(benchmark::State& state) {
    Boot();
    FillCanvas(MakeCanvas(), 300);
    std::vector<RaycastResult> hits;
    bool wide = false;
    for (auto _ : state) {
        // A new screen size lays the whole canvas out again.
        wide = !wide;
        // The width flips between 721 and 720, so no pass finds the size it had before.
        Screen::SetResolution(wide ? 721 : 720, 1280, false);
        ui::UISystem::UpdateLayout();
        EventSystem::RaycastAll({355, 641}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    Renderer::Shutdown();
    Engine::Reset();
}
BENCHMARK(BM_UICanvasLayoutAndHitTest300);

void BM_UIRebuild2000Graphics(benchmark::State& state) {
    Boot();
    FillCanvas(MakeCanvas(), 2000);
    DrawList list;
    for (auto _ : state) {
        list.Clear();
        ui::UISystem::BuildOverlay(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
    // Read after the loop from the last rebuild, which still sits in the list.
    state.counters["vertices"] = double(list.Vertices().size());
    Renderer::Shutdown();
    Engine::Reset();
}
BENCHMARK(BM_UIRebuild2000Graphics);

void BM_UITextChange20Chars(benchmark::State& state) {
    Boot();
    auto* canvas = MakeCanvas();
    auto* go = GameObject::Create("Label", canvas->GetGameObject());
    go->AddComponent<RectTransform>()->SetSizeDelta({600, 80});
    auto* text = go->AddComponent<ui::Text>();
    text->FontSize = 32;
    // Both strings have 20 characters and use the same set of them in another order, so changing
    // from one to the other asks for no new glyph.
    const std::string a = "Score: 1234567 coins", b = "Score: 7654321 coins";
    ui::UIMesh mesh;
    text->SetText(a);
    text->PopulateMesh(mesh); // the atlas holds the glyphs from here on
    bool flip = false;
    for (auto _ : state) {
        // Flipped before use: the first pass sets b over the a set above, and from then on each
        // pass really changes the text.
        flip = !flip;
        text->SetText(flip ? b : a);
        mesh.Clear();
        text->PopulateMesh(mesh);
        benchmark::DoNotOptimize(mesh.Parts.data());
    }
    Renderer::Shutdown();
    Engine::Reset();
}
BENCHMARK(BM_UITextChange20Chars);

void BM_InputPointerDispatch(benchmark::State& state) {
    Boot();
    Physics::Install();
    Physics::ResetSettings();
    // Connects the UI's raycaster to the physics world. A miss, or a hit without a collider,
    // becomes an empty result.
    PhysicsRaycaster::Query = [](const Ray& ray, float maxDistance, int mask) -> std::optional<ColliderHit> {
        auto hit = Physics::Raycast(ray, maxDistance, mask);
        if (!hit || !hit->collider) return std::nullopt;
        return ColliderHit{hit->collider->GetGameObject(), hit->point, hit->normal, hit->distance};
    };
    // 200 graphics beside the touch, so every ray goes on to the colliders.
    FillCanvas(MakeCanvas(), 200);
    for (int c = 0; c < 2; ++c) {
        auto* camGo = GameObject::Create("Cam");
        camGo->GetTransform()->SetPosition({0, 0, -20});
        auto* cam = camGo->AddComponent<Camera>();
        cam->Depth = float(c);
        // Each camera sees one layer: camera 0 has bit 8 (mask 256) and camera 1 bit 9 (mask 512),
        // matching the layer of its own 500 balls.
        cam->CullingMask = 1 << (8 + c);
        camGo->AddComponent<PhysicsRaycaster>();
        for (int i = 0; i < 500; ++i) {
            auto* go = GameObject::Create("Ball");
            go->SetLayer(8 + c);
            // A grid of 25 by 20 with a spacing of 1: ball 0 is at (-12, -10) and ball 499 at (12,
            // 9). With a radius of 0.3 the balls leave gaps, so a ray may hit or miss as the touch
            // moves.
            go->GetTransform()->SetPosition({float(i % 25) - 12.0f, float(i / 25) - 10.0f, float(c * 3)});
            go->AddComponent<SphereCollider>()->SetRadius(0.3f);
        }
    }
    // Passes the positions set above on to the physics, as no engine step runs before the first
    // ray.
    Physics::SyncTransforms();
    auto* ui = ui::Canvas::Active().front();
    ui->GetGameObject()->GetComponent<RectTransform>(); // keep the canvas
    // The touch begins once, outside the timing, so the loop only sends moves of a finger already
    // down.
    Input::InjectTouch(0, TouchPhase::Began, {1, 1});
    Input::ProcessPlatform();
    EventSystem::Process();
    float x = 1;
    for (auto _ : state) {
        // Runs 4, 7, 10 and so on up to 703, then starts again at 1, which keeps x within the 720
        // wide screen.
        x = x > 700 ? 1 : x + 3;
        Input::InjectTouch(0, TouchPhase::Moved, {x, 1});
        Input::ProcessPlatform();
        EventSystem::Process();
    }
    // The query is static and would outlive this benchmark, so it is taken out again.
    PhysicsRaycaster::Query = nullptr;
    Physics::ResetSettings();
    Renderer::Shutdown();
    Engine::Reset();
}
BENCHMARK(BM_InputPointerDispatch);

struct EventSink : Component {
    int Count = 0;
    void OnStep(int) { ++Count; }
};

void BM_Anim200AnimatorsFiveCurvesAndEvents(benchmark::State& state) {
    Engine::Reset();
    // The clip's events name their function as text, so OnStep has to be registered under that
    // name for the animator to find it.
    TypeRegistry::Register<EventSink>("Bench.EventSink").Method("OnStep", &EventSink::OnStep);
    auto r = AnimatorController::FromJsonText(R"({
      "clips": {"Bob": {"length": 1, "loop": true, "curves": [
        {"path": "", "property": "localPosition.y", "keys": [[0, 0], [0.5, 1], [1, 0]]},
        {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [1, 360]]},
        {"path": "Part", "property": "localScale.x", "keys": [[0, 1], [0.5, 1.2], [1, 1]]},
        {"path": "Part", "property": "localScale.y", "keys": [[0, 1], [0.5, 0.8], [1, 1]]},
        {"path": "Part", "property": "localPosition.x", "keys": [[0, 0], [1, 2]]}],
        "events": [{"time": 0.25, "function": "OnStep", "int": 1}, {"time": 0.75, "function": "OnStep", "int": 2}]}},
      "layers": [{"states": [{"name": "Bob", "clip": "Bob"}]}]})",
                                              "bench");
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("Thing");
        // The name must stay "Part": three of the five curves look for their target by that path.
        GameObject::Create("Part", go);
        go->AddComponent<EventSink>();
        auto* a = go->AddComponent<Animator>();
        a->SetController(r.Controller);
        animators.push_back(a);
    }
    // Calls Evaluate directly rather than stepping the engine, so only the animators are timed.
    // The clip lasts one second and loops, so each animator fires its two events about once in 60
    // passes.
    for (auto _ : state)
        for (Animator* a : animators)
            a->Evaluate(1.0f / 60.0f);
    Engine::Reset();
}
BENCHMARK(BM_Anim200AnimatorsFiveCurvesAndEvents);

// Makes a white square texture that can be painted on. The object belongs to the engine, so the
// pointer holds only until the next reset.
PaintableTexture* MakePaintable(int size) {
    auto* go = GameObject::Create("Board");
    auto* p = go->AddComponent<PaintableTexture>();
    p->SetSourceTexture(std::make_shared<Texture2D>(size, size, Color32(255, 255, 255, 255)));
    return p;
}

void BM_PaintBrushStroke40px512(benchmark::State& state) {
    Engine::Reset();
    auto* p = MakePaintable(512);
    bool red = false;
    float y = 0.1f;
    for (auto _ : state) {
        // Strokes move on by 0.01, about 5 px of 512, and so overlap the one before. Alternating
        // the colour makes the overlapping pixels change anyway.
        red = !red;
        y = y > 0.9f ? 0.1f : y + 0.01f;
        // A 40-px brush dragged 40 px.
        Painting::Stroke(*p, Vector2(0.3f, y), Vector2(0.3f + 40.0f / 512.0f, y), 20.0f,
                         red ? Color32(255, 0, 0, 255) : Color32(0, 0, 255, 255));
    }
    Engine::Reset();
}
BENCHMARK(BM_PaintBrushStroke40px512);

void BM_PaintChangeCounter512(benchmark::State& state) {
    Engine::Reset();
    auto* p = MakePaintable(512);
    // Painted once before the loop, so each Measure counts the same picture and the passes stay
    // comparable.
    p->PaintDisc({0.5f, 0.5f}, 100, Color32(255, 0, 0, 255));
    auto* counter = p->GetGameObject()->AddComponent<ChangeCounter>();
    counter->Paintable = p;
    for (auto _ : state) {
        counter->Measure();
        benchmark::DoNotOptimize(counter->ChangedCount());
    }
    Engine::Reset();
}
BENCHMARK(BM_PaintChangeCounter512);

} // namespace
