// Math hot paths: per-object per-frame rotation work and the particle random stream.
#include "engine/math/Math.h"

#include <benchmark/benchmark.h>

namespace {

// Each benchmark here times one engine math call in a loop. The inputs of the quaternion and
// matrix loops move a little every iteration, so the call can't be computed once and reused, and
// DoNotOptimize keeps the results from being dropped as unused.
void BM_EngineMathQuaternionEuler(benchmark::State& state) {
    engine::Vector3 e{10, 20, 30};
    for (auto _ : state) {
        engine::Quaternion q = engine::Quaternion::Euler(e);
        benchmark::DoNotOptimize(q);
        e.y += 0.5f;
    }
}
BENCHMARK(BM_EngineMathQuaternionEuler);

void BM_EngineMathQuaternionEulerAngles(benchmark::State& state) {
    engine::Quaternion q = engine::Quaternion::Euler(10, 20, 30);
    // Built outside the loop, so the timed part is one angle extraction and one quaternion
    // product.
    const engine::Quaternion step = engine::Quaternion::Euler(0.3f, 0.7f, 0.1f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(q.EulerAngles());
        q = step * q;
    }
}
BENCHMARK(BM_EngineMathQuaternionEulerAngles);

void BM_EngineMathMatrixTrsInverse(benchmark::State& state) {
    engine::Vector3 p{1, 2, 3};
    const engine::Quaternion q = engine::Quaternion::Euler(10, 20, 30);
    for (auto _ : state) {
        // The scale of 2 on each axis is non-zero, so the matrix has an inverse.
        engine::Matrix4x4 m = engine::Matrix4x4::TRS(p, q, {2, 2, 2});
        benchmark::DoNotOptimize(m.Inverse());
        p.x += 0.25f;
    }
}
BENCHMARK(BM_EngineMathMatrixTrsInverse);

void BM_EngineMathRandomValue(benchmark::State& state) {
    // A fixed seed gives every run the same sequence of draws.
    engine::RandomStream r(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.Value());
}
BENCHMARK(BM_EngineMathRandomValue);

void BM_EngineMathRandomInsideUnitSphere(benchmark::State& state) {
    engine::RandomStream r(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.InsideUnitSphere());
}
BENCHMARK(BM_EngineMathRandomInsideUnitSphere);

} // namespace
