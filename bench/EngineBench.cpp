// Core engine costs: frames, per-frame calls, activation, templates, events.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/time/Engine.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

// Measures basic engine operations with no renderer or game content involved. Spinner has an
// update to call and Quiet has none, so the benchmarks can choose whether objects bring per-frame
// work. Those that touch the engine reset it before and after, because its objects are shared
// state that would otherwise weigh on the next measurement.
struct Spinner : Component {
    float Angle = 0;
    void Update() override { Angle += 1.0f; }
};

struct Quiet : Component {};

void BM_EngineEmptyFrame(benchmark::State& state) {
    Engine::Reset();
    for (auto _ : state)
        Engine::Step(1.0 / 60.0);
    Engine::Reset();
}
BENCHMARK(BM_EngineEmptyFrame);

void BM_EngineThousandUpdates(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("S")->AddComponent<Spinner>();
    // One untimed step first, so that whatever the new components do on their first frame stays
    // out of the loop.
    Engine::Step(1.0 / 60.0);
    for (auto _ : state)
        Engine::Step(1.0 / 60.0);
    Engine::Reset();
}
BENCHMARK(BM_EngineThousandUpdates);

void BM_EngineActivateDeactivateHundred(benchmark::State& state) {
    Engine::Reset();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("A");
        go->AddComponent<Spinner>();
        go->AddComponent<Quiet>();
        objects.push_back(go);
    }
    // One pass is 200 SetActive calls: all 100 objects off, then all 100 on, which leaves them as
    // they began.
    for (auto _ : state) {
        for (auto* go : objects)
            go->SetActive(false);
        for (auto* go : objects)
            go->SetActive(true);
    }
    Engine::Reset();
}
BENCHMARK(BM_EngineActivateDeactivateHundred);

void BM_EngineTemplateOfFiftyObjects(benchmark::State& state) {
    Engine::Reset();
    Template t("Fifty", [] {
        // Detached root plus 49 children makes the fifty.
        auto* root = GameObject::CreateDetached("Root");
        for (int i = 0; i < 49; ++i)
            GameObject::Create("Child", root)->AddComponent<Quiet>();
        return root;
    });
    for (auto _ : state) {
        Ref<GameObject> made = Instantiate(t);
        // Destroyed and stepped within the pass, so copies do not pile up and the time covers the
        // whole life of one.
        Object::Destroy(made.Get());
        Engine::Step(1.0 / 60.0);
    }
    Engine::Reset();
}
BENCHMARK(BM_EngineTemplateOfFiftyObjects);

void BM_EngineEventRaise(benchmark::State& state) {
    Event<int> e;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i)
        e.Attach([&sum](int v) { sum += v; });
    for (auto _ : state) {
        e.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EngineEventRaise)->Arg(1)->Arg(10);

} // namespace
