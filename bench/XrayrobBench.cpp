// Xrayrob: one playing frame of the room (the winning script steering the
// scanner, the ray cast into the room every frame, the ring and the bar
// filling, the room restarting whenever it ends) headless and offscreen at
// 720 x 1280.
#include "bench/ScriptedMiniGameBench.h"
#include "content/minigames/Xrayrob/XrayrobTemplates.h"
#include "minigames/Xrayrob/Xrayrob_Minigame.h"

namespace {

namespace XR = heist::content::xrayrob;

void Frames(benchmark::State& state, engine::RenderBackend backend) {
    heist::bench::PlayScriptedFrames(state, backend, XR::TemplateName,
                                     [](heist::bench::MiniGameManager& game) { return game.IsFinished(); });
}

void BM_XrayrobFrameHeadless(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Null);
}
void BM_XrayrobFrameOffscreen720x1280(benchmark::State& state) {
    Frames(state, engine::RenderBackend::Offscreen);
}

BENCHMARK(BM_XrayrobFrameHeadless)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_XrayrobFrameOffscreen720x1280)->Unit(benchmark::kMillisecond);

} // namespace
