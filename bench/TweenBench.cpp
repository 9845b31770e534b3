// Tween phase cost with 10,000 running tweens. Objects are roots, so a move
// writes the local position directly; the tweens are endless ping-pongs, so
// none ends and the set stays the same from frame to frame.
#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr int TweenCount = 10000;

struct Scene10k {
    explicit Scene10k(int kinds) {
        Engine::Reset();
        Tween::Reset();
        Tween::Install();
        values.resize(TweenCount);
        for (int i = 0; i < TweenCount; ++i) {
            GameObject* go = GameObject::Create("t");
            Transform* t = go->GetTransform();
            float f = float(i % 97);
            TweenHandle h;
            switch (kinds == 1 ? 0 : i % 4) {
            case 0:
                h = Tween::Move(t, {f, -f, 2 * f}, 1.0f + f / 97.0f);
                break;
            case 1:
                h = Tween::RotateZ(t, 360.0f + f, 2.0f);
                break;
            case 2:
                h = Tween::Scale(t, {2, 2, 2}, 0.5f + f / 200.0f);
                break;
            default:
                h = Tween::Value(go, 0.0f, f, 1.5f, [this, i](float v) { values[size_t(i)] = v; });
                break;
            }
            h.SetLoopPingPong(0).SetEase(Ease(i % EaseCount == int(Ease::Shake) ? 0 : i % EaseCount));
        }
        Engine::Step(1.0 / 60.0); // every tween has started and read its from-value
    }
    ~Scene10k() {
        Tween::Reset();
        Engine::Reset();
    }
    std::vector<float> values;
};

// The tween phase alone, as the frame loop runs it.
void BM_EngineTween10kStep(benchmark::State& state) {
    Scene10k scene(int(state.range(0)));
    for (auto _ : state) {
        Tween::RunPhase();
        benchmark::DoNotOptimize(scene.values.data());
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
    state.SetLabel(state.range(0) == 1 ? "moves" : "move/rotate/scale/value mix");
}
BENCHMARK(BM_EngineTween10kStep)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// A whole frame with those tweens, for scale against the empty frame.
void BM_EngineTween10kFrame(benchmark::State& state) {
    Scene10k scene(4);
    for (auto _ : state)
        Engine::Step(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * TweenCount);
}
BENCHMARK(BM_EngineTween10kFrame)->Unit(benchmark::kMicrosecond);

// Making and finishing tweens: 1,000 zero-length delayed calls a frame.
void BM_EngineTweenCreateAndFinish1k(benchmark::State& state) {
    Engine::Reset();
    Tween::Reset();
    Tween::Install();
    GameObject* host = GameObject::Create("host");
    int fired = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            Tween::DelayedCall(host, 0.0f, [&fired] { ++fired; });
        Tween::RunPhase();
    }
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * 1000);
    Tween::Reset();
    Engine::Reset();
}
BENCHMARK(BM_EngineTweenCreateAndFinish1k)->Unit(benchmark::kMicrosecond);

} // namespace
