#pragma once
// Base fixture for engine-level tests: a clean world and a rewound clock
// before and after each test, and frame stepping at binary-exact deltas.
#include "engine/core/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

namespace heist::testing {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    static constexpr double Dt = 1.0 / 64.0;
    static void Frame(double dt = Dt) { engine::Engine::Step(dt); }
    static void Frames(int n, double dt = Dt) { engine::Engine::StepFrames(n, dt); }
    static void Seconds(double s, double dt = Dt) { engine::Engine::Advance(s, dt); }
};

} // namespace heist::testing
