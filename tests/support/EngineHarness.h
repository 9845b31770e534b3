#pragma once
// The engine half of the harness: a fresh engine on the stepped clock, an
// in-memory store (optionally reopening what an earlier run committed) and
// injected touches on the middle of the screen. Stands on the engine alone,
// so a test of any floor may use it; GameHarness.h adds the game on top.
#include "engine/store/MemoryStore.h"

#include <functional>
#include <memory>

namespace heist::testing {

// A process as fresh as a new one (as far as the engine goes), the clock and touches.
class EngineHarness {
public:
    static constexpr double Dt = 1.0 / 64.0;

    // disk: what an earlier run committed (a process restart on the same store); null starts empty.
    explicit EngineHarness(std::shared_ptr<engine::MemoryStore> disk = nullptr);
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Everything committed so far (this frame's writes included), for a restart.
    std::shared_ptr<engine::MemoryStore> Disk();

    void Frame();
    void Frames(int n);
    void Seconds(double seconds);
    // Steps frames until pred holds (true) or `seconds` of game time passed (false).
    bool StepUntil(const std::function<bool()>& pred, double seconds = 10.0);

    // Touches on the middle of the screen, each applied by the frame it steps.
    void TouchDown();
    void TouchUp();
    void Tap();

    static void ResetEngine();

private:
    std::shared_ptr<engine::MemoryStore> _disk;
};

} // namespace heist::testing
