// One DroneRobbery frame in flight: the room, its scripted player flying the
// stick over each object and out of the window, the room built again
// whenever the robbery is over; the drone's physics included; headless (null
// renderer, as `heist --headless` runs) and rendered offscreen at 720 x 1280
// (llvmpipe on the CPU).
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/DroneRobbery/DroneRobberyTemplates.h"

namespace {

namespace DRC = heist::content::dronerobbery;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(state, backend, DRC::MiniGameTemplateName,
                                     [](heist::bench::MiniGameManager& game) { return game.IsFinished(); });
}

void BM_DroneRobberyFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_DroneRobberyFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_DroneRobberyFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DroneRobberyFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
