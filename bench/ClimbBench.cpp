// One Climb frame on the first level: the beams with their zones, the coins,
// the thief's animator and sensor, and the camera rig, headless (null
// renderer, as `heist --headless` runs) and rendered offscreen at 720 x 1280
// (llvmpipe on the CPU). The climb plays its winning script and starts again
// whenever it is decided.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/Climb/ClimbTemplates.h"
#include "minigames/Climb/Climb_Minigame.h"

namespace {

namespace CC = heist::content::climb;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(
        state, backend, CC::MiniGameTemplateName, [](heist::bench::MiniGameManager& game) {
            auto* climb = dynamic_cast<Climb_Minigame*>(&game);
            return !climb || climb->IsFinished() || climb->DecidedOutcome() != Climb_Minigame::Outcome::None;
        });
}

void BM_ClimbFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_ClimbFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_ClimbFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClimbFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
