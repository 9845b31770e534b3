#pragma once
// Tween tests step frames of exactly 0.25 s, so every expected value below is
// exact in binary and each table reads as "after frame 1, 2, 3, ...".
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace heist::testing {

class TweenTest : public EngineTest {
protected:
    static constexpr double Quarter = 0.25;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Tween::Install();
    }
    void TearDown() override {
        engine::Tween::Reset();
        EngineTest::TearDown();
    }

    static void Step() { Frame(Quarter); }

    // What a value tween reported: its last value, the number of updates, and
    // the completions, with the frame each came in.
    struct Probe {
        float Last = -1000.0f;
        int Updates = 0;
        int Completions = 0;
        std::vector<int> CompletionFrames;

        std::function<void(float)> Update() {
            return [this](float v) {
                Last = v;
                ++Updates;
            };
        }
        std::function<void()> Complete() {
            return [this] {
                ++Completions;
                CompletionFrames.push_back(engine::Time::FrameCount());
            };
        }
    };

    // Steps n frames and returns the probe's value after each.
    static std::vector<float> Sample(int frames, const Probe& p) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            Step();
            out.push_back(p.Last);
        }
        return out;
    }

    static engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return engine::GameObject::Create(name, parent);
    }
};

} // namespace heist::testing
