#include "engine/core/GameObject.h"
#include "engine/routines/Routine.h"
#include "engine/routines/Routines.h"
#include "engine/time/Engine.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

struct BenchHost : Component {};

Routine EveryFrame(int64_t* resumes) {
    for (;;) {
        co_await Wait::NextFrame();
        ++*resumes;
    }
}

Routine Parked() {
    co_await Wait::Seconds(1e9);
}

// 10,000 routines spread over 100 hosts.
template <class Make> void StartMany(Make make) {
    Engine::Reset();
    Routines::Install();
    for (int h = 0; h < 100; ++h) {
        auto* host = GameObject::Create("Host")->AddComponent<BenchHost>();
        for (int i = 0; i < 100; ++i)
            host->StartRoutine(make());
    }
}

void TearDown() {
    Routines::StopAll();
    Engine::Reset();
}

// One frame in which every routine resumes and waits again.
void BM_EngineRoutinesNextFrame10k(benchmark::State& state) {
    int64_t resumes = 0;
    StartMany([&] { return EveryFrame(&resumes); });
    for (auto _ : state)
        Engine::Step(1.0 / 64.0);
    state.counters["resumes/frame"] = benchmark::Counter(double(resumes) / double(state.iterations()));
    TearDown();
}
BENCHMARK(BM_EngineRoutinesNextFrame10k)->Unit(benchmark::kMicrosecond);

// One frame in which 10,000 routines wait on Seconds and none is due: the scan alone.
void BM_EngineRoutinesParkedSeconds10k(benchmark::State& state) {
    StartMany([] { return Parked(); });
    for (auto _ : state)
        Engine::Step(1.0 / 64.0);
    TearDown();
}
BENCHMARK(BM_EngineRoutinesParkedSeconds10k)->Unit(benchmark::kMicrosecond);

// Start (first step up to a wait) and stop of one routine.
void BM_EngineRoutinesStartStop(benchmark::State& state) {
    Engine::Reset();
    Routines::Install();
    auto* host = GameObject::Create("Host")->AddComponent<BenchHost>();
    int64_t resumes = 0;
    for (auto _ : state)
        host->StopRoutine(host->StartRoutine(EveryFrame(&resumes)));
    TearDown();
}
BENCHMARK(BM_EngineRoutinesStartStop);

} // namespace
